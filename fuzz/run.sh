#!/usr/bin/env bash
# Fuzzes the targets of a fuzz build. Each target first runs every input of its committed corpus
# once, then libFuzzer runs it for SECONDS over that corpus and a working corpus of its own in
# BUILD_DIR/fuzz-work/<name>/. A crash, a sanitizer report, a broken property, a hang (10 s on one
# input) or a memory blow-up (2 GB) is a finding: its input is kept in
# BUILD_DIR/fuzz-work/<name>/findings/ and the script exits non-zero.
# Usage: fuzz/run.sh BUILD_DIR SECONDS [NAME...]   (no NAME: every target of the build)
set -euo pipefail
shopt -s nullglob

build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
list="$build/fuzz-targets.txt"
[ -f "$list" ] || { echo "no fuzz build in $build (make fuzz-build)" >&2; exit 2; }
names=("$@")
[ "${#names[@]}" -gt 0 ] || mapfile -t names < <(cut -d' ' -f1 "$list")

failed=()
summary=()
for name in "${names[@]}"; do
  line=$(grep "^$name " "$list") || { echo "no fuzz target $name" >&2; exit 2; }
  read -r _ binary seeds <<<"$line"
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus" "$work/findings"
  log="$work/log"
  seedFiles=("$seeds"/*)
  corpora=("$work/corpus")
  [ ! -d "$seeds" ] || corpora+=("$seeds")
  echo "== fuzz $name: ${#seedFiles[@]} seeds, then ${seconds} s"
  if [ "${#seedFiles[@]}" -gt 0 ] && ! "$binary" "${seedFiles[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    failed+=("$name (a committed seed)")
    continue
  fi
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -dict="$here/numbers.dict" -artifact_prefix="$work/findings/" -print_final_stats=1 \
      "${corpora[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    failed+=("$name")
    continue
  fi
  # The last status line: coverage (cov), features (ft) and executions per second.
  status=$(grep -a -E '^#[0-9]+' "$log" | tail -n 1 | tr -s ' \t' ' ')
  summary+=("$(printf '%-18s %s' "$name" "$status")")
done

[ "${#summary[@]}" -eq 0 ] || printf '%s\n' "${summary[@]}"
if [ "${#failed[@]}" -gt 0 ]; then
  printf 'FINDING in %s\n' "${failed[@]}"
  exit 1
fi
