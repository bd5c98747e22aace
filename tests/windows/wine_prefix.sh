#!/usr/bin/env bash
# Makes the wine prefix of the Windows tests (WINEPREFIX) when it is not there yet, and shows
# that a program of the build runs in it: its first start after a wine update brings the prefix
# up to date, with messages that must not reach the tests.
# Usage: wine_prefix.sh WINE PROGRAM.exe
set -euo pipefail
wine=$1
program=$2
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; exit 1; }
fi
"$wine" "$program" --version >/dev/null 2>&1 || true
version=$("$wine" "$program" --version 2>&1)
echo "$version"
[[ "$version" == tolvane-convert\ * ]]
