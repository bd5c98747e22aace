#!/usr/bin/env bash
# The batch converter against awk over the same list, side by side in one run: a list of mixed
# dimension lines (all four cases, both kinds), tolvane-convert and `awk '{ print $1 * 25.4 }'`
# run alternately on every processor the bench may use, on two and on one (tolvane-convert
# converts on one thread for each processor, four at most), their medians and the ratios, the
# same list converted with --exact against the default mode, then
# the peak resident memory for 1,000 and for the whole list (streaming: it must not grow with the
# input).
# Usage: bench/batch_vs_awk.sh [PROGRAM]   (default build/default/cli/tolvane-convert)
# Environment: LINES (1000000), RUNS (5), FORMAT (csv).
set -euo pipefail

cd "$(dirname "$0")/.."
program=${1:-build/default/cli/tolvane-convert}
lines=${LINES:-1000000}
runs=${RUNS:-5}
format=${FORMAT:-csv}
[ -x "$program" ] || { echo "no program at $program: run make build first" >&2; exit 2; }
scripts/install-deps.sh time
[ -x /usr/bin/time ] || { echo "no /usr/bin/time" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The same list every run: ten forms in turn, values drawn from a fixed seed.
awk -v n="$lines" 'BEGIN {
  srand(20260101)
  for (i = 0; i < n; i++) {
    d = sprintf("%.3f", 0.1 + rand() * 39.9)
    e = sprintf("%.3f", d + 0.005 + int(rand() * 20) / 1000)
    f = int(1 + rand() * 63) "/64"
    g = int(1 + rand() * 5) "-" int(1 + rand() * 15) "/16"
    form = i % 10
    if (form == 0) print d
    else if (form == 1) print d " ±0.002"
    else if (form == 2) print d " +0.01 -0.02"
    else if (form == 3) print d (i % 20 == 3 ? " MAX" : " MIN")
    else if (form == 4) print d " - " e
    else if (form == 5) print f
    else if (form == 6) print g " ±1/64"
    else if (form == 7) print f " +1/32 -1/64"
    else if (form == 8) print g (i % 20 == 8 ? " MAX" : " MIN")
    else print f " - " g
  }
}' >"$work/list.txt"
head -n 1000 "$work/list.txt" >"$work/list-1000.txt"

convert=("$program" --format "$format" --general-decimal .x=0.1,.xx=0.01,.xxx=0.005,.xxxx=0.0005
         --general-fraction 1/64)
exact=("${convert[@]}" --exact)

# Wall-clock seconds of one run; exit status 1 (some error row) is a run too.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || [ $? -eq 1 ]
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.6f\n", ns / 1e9 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The processors this run may use, one a line; the first one and the first two stand for a
# smaller machine.
mapfile -t allowed < <(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
                       while IFS=- read -r from to; do seq "$from" "${to:-$from}"; done)
places=(all)
[ "${#allowed[@]}" -ge 2 ] && places+=("${allowed[0]},${allowed[1]}")
places+=("${allowed[0]}")
on() { if [ "$1" = all ]; then "${@:2}"; else taskset -c "$1" "${@:2}"; fi; }

for place in "${places[@]}"; do
  : >"$work/convert.$place"
  : >"$work/exact.$place"
  : >"$work/awk.$place"
done
for ((run = 1; run <= runs; run++)); do
  for place in "${places[@]}"; do
    seconds on "$place" "${convert[@]}" -i "$work/list.txt" >>"$work/convert.$place"
    seconds on "$place" "${exact[@]}" -i "$work/list.txt" >>"$work/exact.$place"
    seconds on "$place" awk '{ print $1 * 25.4 }' "$work/list.txt" >>"$work/awk.$place"
  done
done

rss() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
rss_small=$(rss "${convert[@]}" -i "$work/list-1000.txt")
rss_large=$(rss "${convert[@]}" -i "$work/list.txt")

echo "list: $lines lines, ten forms in turn (decimal and fraction; general, specified, MAX/MIN, limits)"
printf "tolvane-convert --format %s against awk '{ print \$1 * 25.4 }' (%s), medians of %d runs\n" \
  "$format" "$(readlink -f "$(command -v awk)")" "$runs"
for place in "${places[@]}"; do
  case $place in
    all) name="every processor (${#allowed[@]})" ;;
    *,*) name="two processors ($place)" ;;
    *) name="one processor ($place)" ;;
  esac
  a=$(median <"$work/convert.$place")
  b=$(median <"$work/awk.$place")
  e=$(median <"$work/exact.$place")
  awk -v name="$name" -v a="$a" -v b="$b" -v e="$e" 'BEGIN {
    printf "%-28s %.3f s against %.3f s   ratio %.2f (target at most 2)\n", name, a, b, a / b
    printf "%-28s --exact %.3f s against %.3f s   ratio %.2f (target at most 1.5)\n", "", e, a, e / a
    printf "{\"figure\": \"tolvane-convert, %s\", \"tolvane\": %.3f, \"reference\": %.3f, \"unit\": \"s\", \"ratio\": %.2f, \"target\": \"<= 2 x awk\", \"met\": %s}\n", name, a, b, a / b, a / b <= 2 ? "true" : "false"
    printf "{\"figure\": \"tolvane-convert --exact, %s\", \"tolvane\": %.3f, \"reference\": %.3f, \"unit\": \"s\", \"ratio\": %.2f, \"target\": \"<= 1.5 x default\", \"met\": %s}\n", name, e, a, e / a, e / a <= 1.5 ? "true" : "false"
  }'
done
echo "peak resident memory            1,000 lines: ${rss_small} kB; $lines lines: ${rss_large} kB"
