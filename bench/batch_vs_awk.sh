#!/usr/bin/env bash
# The batch converter against awk over the same list, side by side in one run: a list of mixed
# dimension lines (all four cases, both kinds), tolvane-convert and `awk '{ print $1 * 25.4 }'`
# run alternately on every processor the bench may use, on two and on one (tolvane-convert
# converts on one thread for each processor, four at most, and on one processor on the thread
# that reads the lines), their medians and the ratios, then
# the peak resident memory for 1,000 and for the whole list (streaming: it must not grow with the
# input). Beside them the same dimensions as a CSV sheet with five fields passed through against
# the plain list, the same list with --exact against the default mode, and the time of an xlsx of
# 100,000 rows on one processor.
# Where the bench build has it (cmake --build --preset bench --target tolvane_xlsx_steps), the
# workbook's steps follow, each timed alone on the same processor: inflating, parsing by expat
# alone, the reader, the records.
# Usage: bench/batch_vs_awk.sh [PROGRAM]   (default build/default/cli/tolvane-convert)
# Environment: LINES (1000000), RUNS (5), FORMAT (csv),
#              STEPS (build/bench/bench/tolvane_xlsx_steps).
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
# The same dimensions as a sheet: five fields passed through (one quoted with a comma), then
# the dimension.
awk '{ printf "P-%07d,\"Bracket, %d\",A6061,%d,note %d,%s\r\n", NR, NR % 7, NR % 5 + 1, NR % 3, $0 }' \
  "$work/list.txt" >"$work/sheet.csv"
head -n 100000 "$work/list.txt" >"$work/list-100000.txt"
head -n 100000 "$work/sheet.csv" >"$work/sheet-100000.csv"

# xlsx is timed when the program writes it (a build with libxlsxwriter).
xlsx=
if "$program" --format xlsx -o "$work/probe.xlsx" 1.23 >/dev/null 2>&1 || [ $? -eq 1 ]; then
  xlsx=yes
fi
# The same 100,000 records as a workbook, to be read, when the program reads them: its cells
# inline strings, as a spreadsheet's export of text cells, zipped by Python's zipfile.
workbook=
if "$program" --column 1 -i "$work/probe.xlsx" >/dev/null 2>&1 || [ $? -eq 1 ]; then
  workbook=yes
  python3 - "$work/sheet-100000.csv" "$work/sheet-100000.xlsx" <<'PY'
import csv, sys, zipfile
from xml.sax.saxutils import escape
M = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
rows = []
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for n, record in enumerate(csv.reader(f), 1):
        cells = "".join(f'<c t="inlineStr"><is><t>{escape(v)}</t></is></c>' for v in record)
        rows.append(f'<row r="{n}">{cells}</row>')
parts = {
    "_rels/.rels": f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r" Type="{R}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    "xl/workbook.xml": f'<workbook xmlns="{M}" xmlns:r="{R}"><sheets><sheet name="S" sheetId="1" r:id="s"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels": f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="s" Type="{R}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
    "xl/worksheets/sheet1.xml": f'<worksheet xmlns="{M}"><sheetData>{"".join(rows)}</sheetData></worksheet>',
}
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
PY
fi
convert=("$program" --format "$format" --general-decimal .x=0.1,.xx=0.01,.xxx=0.005,.xxxx=0.0005
         --general-fraction 1/64)

# Wall-clock seconds of one run; exit status 1 (some error row) is a run too.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || [ $? -eq 1 ]
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.6f\n", ns / 1e9 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The processors this run may use, one a line; the last one and the last two stand for a
# smaller machine. Not the first: processor 0 is where the system's own work and interrupts
# tend to run, and timings there jump from run to run.
mapfile -t allowed < <(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
                       while IFS=- read -r from to; do seq "$from" "${to:-$from}"; done)
places=(all)
count=${#allowed[@]}
[ "$count" -ge 2 ] && places+=("${allowed[count - 2]},${allowed[count - 1]}")
single=${allowed[count - 1]}
places+=("$single")
on() { if [ "$1" = all ]; then "${@:2}"; else taskset -c "$1" "${@:2}"; fi; }

for place in "${places[@]}"; do
  : >"$work/convert.$place"
  : >"$work/awk.$place"
  : >"$work/sheet.$place"
  : >"$work/exact.$place"
done
: >"$work/xlsx"
: >"$work/book"
: >"$work/book-csv"
for ((run = 1; run <= runs; run++)); do
  for place in "${places[@]}"; do
    seconds on "$place" "${convert[@]}" -i "$work/list.txt" >>"$work/convert.$place"
    seconds on "$place" awk '{ print $1 * 25.4 }' "$work/list.txt" >>"$work/awk.$place"
    seconds on "$place" "${convert[@]}" --column 6 -i "$work/sheet.csv" >>"$work/sheet.$place"
    seconds on "$place" "${convert[@]}" --exact -i "$work/list.txt" >>"$work/exact.$place"
  done
  if [ -n "$xlsx" ]; then
    seconds on "$single" "${convert[@]/#$format/xlsx}" -o "$work/list.xlsx" \
      -i "$work/list-100000.txt" >>"$work/xlsx"
  fi
  if [ -n "$workbook" ]; then
    seconds on "$single" "${convert[@]}" --column 6 -i "$work/sheet-100000.xlsx" >>"$work/book"
    seconds on "$single" "${convert[@]}" --column 6 -i "$work/sheet-100000.csv" >>"$work/book-csv"
  fi
done

ratio() {
  awk -v name="$1" -v a="$2" -v b="$3" -v target="$4" \
    'BEGIN { printf "%-28s %.3f s against %.3f s   ratio %.2f (target at most %s)\n", name, a, b, a / b, target }'
}
# One line per processor set: the median of runs $1 against the median of runs $2, target $3.
ratios() {
  local place name
  for place in "${places[@]}"; do
    case $place in
      all) name="every processor (${#allowed[@]})" ;;
      *,*) name="two processors ($place)" ;;
      *) name="one processor ($place)" ;;
    esac
    ratio "$name" "$(median <"$work/$1.$place")" "$(median <"$work/$2.$place")" "$3"
  done
}
rss() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
rss_small=$(rss "${convert[@]}" -i "$work/list-1000.txt")
rss_large=$(rss "${convert[@]}" -i "$work/list.txt")

echo "list: $lines lines, ten forms in turn (decimal and fraction; general, specified, MAX/MIN, limits)"
printf "tolvane-convert --format %s against awk '{ print \$1 * 25.4 }' (%s), medians of %d runs\n" \
  "$format" "$(readlink -f "$(command -v awk)")" "$runs"
ratios convert awk 2
echo "the same dimensions as a CSV sheet, five fields passed through (--column 6), against the plain list"
ratios sheet convert 1.5
echo "the same list with --exact, against the default mode"
ratios exact convert 1.5
if [ -n "$xlsx" ]; then
  awk -v s="$(median <"$work/xlsx")" -v p="$single" \
    'BEGIN { printf "--format xlsx, 100000 rows, one processor (%s): %.3f s (target under 2 s)\n", p, s }'
fi
if [ -n "$workbook" ]; then
  echo "the 100,000 records of the sheet read from a workbook, against the same sheet as CSV"
  ratio "one processor ($single)" "$(median <"$work/book")" "$(median <"$work/book-csv")" 2
  steps=${STEPS:-build/bench/bench/tolvane_xlsx_steps}
  if [ -x "$steps" ]; then on "$single" "$steps" "$work/sheet-100000.xlsx" "$runs"; fi
fi
echo "peak resident memory            1,000 lines: ${rss_small} kB; $lines lines: ${rss_large} kB"
