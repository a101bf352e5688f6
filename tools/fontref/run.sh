#!/usr/bin/env bash
# Builds fontref with mingw-w64, runs it under Wine on the shared case table
# and writes the reference metrics the font tests compare against.
# Needs the Debian packages wine, wine64 and g++-mingw-w64-x86-64 (not CI).
#   tools/fontref/run.sh [OUT [CASES]]   (default tests/fixtures/font/wine_metrics.txt,
#   tests/fixtures/font/metric_cases.txt)
# FONTREF_CANVAS=N draws the ink on an N-pixel canvas (the large cases:
# metric_cases_large.txt into wine_metrics_large.txt with 2608).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-tests/fixtures/font/wine_metrics.txt}
cases=${2:-tests/fixtures/font/metric_cases.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-g++ -O1 -static -o "$work/fontref.exe" tools/fontref/fontref.cpp -lgdi32

# A fresh prefix, with the same font files our engine uses copied into its
# Fonts folder, so Wine measures exactly those faces.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
wine wineboot -i >/dev/null 2>&1 || true
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/fonts/truetype/liberation2/*.ttf "$fonts/"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf "$fonts/"

cp "$cases" "$work/cases.txt"
cp tests/fixtures/font/drawtext_cases.txt "$work/drawtext.txt"
wine "$work/fontref.exe" 'Z:'"$work/cases.txt" 'Z:'"$work/drawtext.txt" | tr -d '\r' > "$out"
wineserver -k || true
echo "wrote $out ($(grep -c '^case ' "$out") cases)"
