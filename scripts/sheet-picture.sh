#!/usr/bin/env bash
# Makes the README's picture of a converted sheet (docs/images/batch-sheet.png): the CP932 sample
# docs/examples/bracket-parts.csv through tolvane-convert --column 寸法 --format xlsx, opened by
# LibreOffice Calc headless and printed to PDF, the top of its first page turned into PNG by
# pdftoppm. Only this
# script installs LibreOffice; make test never needs it. Uses the normal build (build/default)
# unless BUILD_DIR says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh libreoffice-calc poppler-utils
build=${BUILD_DIR:-build/default}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target tolvane-convert

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-sheet.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Exit status 1: some record gets an error row, as the sample means it to.
"$build/cli/tolvane-convert" --column 寸法 --format xlsx -o "$work/bracket-parts.xlsx" \
  --general-decimal .xx=0.01,.xxx=0.005 --general-fraction 1/64 \
  -i docs/examples/bracket-parts.csv || [ $? -eq 1 ]
# For the picture only, the sheet printed at 50 % on A3 with its grid, so that one page holds the
# columns up to the method: a copy of the workbook with that page setup.
python3 - "$work/bracket-parts.xlsx" "$work/picture.xlsx" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as src, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as dst:
    for item in src.infolist():
        data = src.read(item)
        if item.filename == "xl/worksheets/sheet1.xml":
            data = data.replace(b'<pageSetup orientation="landscape"/>',
                                b'<pageSetup paperSize="8" scale="50" orientation="landscape"/>')
            # The cell grid and the row and column headings, as the sheet looks on screen.
            data = data.replace(b'<pageMargins',
                                b'<printOptions headings="1" gridLines="1"/><pageMargins', 1)
        dst.writestr(item, data)
PY
# A profile of its own, so that no user's LibreOffice settings or running instance take part.
libreoffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf \
  --outdir "$work" "$work/picture.xlsx" >/dev/null
# The first page, down to the rows the sample fills: the fields, the input and the converted
# values.
pdftoppm -png -r 170 -f 1 -l 1 -x 110 -y 90 -W 1750 -H 225 -singlefile "$work/picture.pdf" \
  "$work/page"
cp "$work/page.png" docs/images/batch-sheet.png
echo "docs/images/batch-sheet.png"
