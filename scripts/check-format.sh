#!/usr/bin/env bash
# Every C++ file of the project laid out as the committed .clang-format says (Debian's
# clang-format): lists each file that is not, and fails. `clang-format -i FILE` lays one out.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . -path ./build -prune -o -path '*/node_modules' -prune -o \
                            \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} C++ files laid out as .clang-format says"
