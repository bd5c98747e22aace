#!/usr/bin/env bash
# Takes the README pictures (docs/images/*.png) from the real program, offscreen: the main window,
# both converters with a result, the help window on conversion kinds and the version window.
# Re-run whenever a window changes. Uses the normal build (build/default) unless BUILD_DIR says
# otherwise; builds the picture tool there first.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/default}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target tolvane_screenshots
# The program's own look, whatever theme or style this desktop names.
env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE QT_QPA_PLATFORM=offscreen \
  "$build/scripts/tolvane_screenshots" docs/images
