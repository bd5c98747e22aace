#!/usr/bin/env bash
# Starts the wine server of the Windows tests' prefix (WINEPREFIX), making the prefix first when
# it is not there yet, and shows that a program of the build runs in it.
# The server and wine's own processes are started here with no terminal or pipe of the tests:
# started by a test's program, they would keep its output open until they end, seconds later.
# The server stays until `wine_prefix.sh stop` (the tests' last step) or 30 s after its last
# program. A first start after a wine update brings the prefix up to date, with messages that
# must not reach the tests.
# Usage: wine_prefix.sh WINESERVER WINE PROGRAM.exe | wine_prefix.sh stop WINESERVER
set -euo pipefail
if [ "$1" = stop ]; then
  "$2" -k 2>/dev/null || true
  exit 0
fi
wineserver=$1
wine=$2
program=$3
log="$WINEPREFIX.log"
mkdir -p "$WINEPREFIX"
# Refused (status 2) when the prefix's server runs already, which serves as well.
"$wineserver" -p30 </dev/null >/dev/null 2>&1 || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot --init </dev/null >"$log" 2>&1 || { cat "$log"; exit 1; }
fi
"$wine" "$program" --version </dev/null >/dev/null 2>&1 || true
version=$("$wine" "$program" --version 2>&1 </dev/null)
echo "$version"
[[ "$version" == tolvane-convert\ * ]]
