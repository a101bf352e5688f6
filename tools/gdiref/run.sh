#!/usr/bin/env bash
# Builds gdiref with mingw-w64, runs it under Wine on the case table and
# writes the reference bitmaps the GDI tests compare against. The case table
# is made by make_cases.py. Needs wine, wine64, g++-mingw-w64-x86-64 (not CI).
#   tools/gdiref/run.sh   (writes tests/fixtures/gdi/cases.txt and wine_bitmaps.txt)
set -euo pipefail
cd "$(dirname "$0")/../.."
cases=tests/fixtures/gdi/cases.txt
out=tests/fixtures/gdi/wine_bitmaps.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 tools/gdiref/make_cases.py > "$cases"
x86_64-w64-mingw32-g++ -O1 -std=c++17 -static -o "$work/gdiref.exe" tools/gdiref/gdiref.cpp -lgdi32

export WINEPREFIX="$work/prefix" WINEDEBUG=-all
wine wineboot -i >/dev/null 2>&1 || true
cp "$cases" "$work/cases.txt"
wine "$work/gdiref.exe" 'Z:'"$work/cases.txt" 'Z:'"$work/out.txt"
cp "$work/out.txt" "$out"
wineserver -k || true
echo "wrote $out ($(grep -c '^case ' "$out") cases)"
