#!/usr/bin/env bash
# Builds gdiref with mingw-w64, runs it under Wine on the case table and
# writes the reference bitmaps the GDI tests compare against. The case table
# is made by make_cases.py. Needs wine, wine64, g++-mingw-w64-x86-64 (not CI).
#   tools/gdiref/run.sh         (writes tests/fixtures/gdi/cases.txt and wine_bitmaps.txt)
#   tools/gdiref/run.sh --new   (draws only the cases wine_bitmaps.txt has no bitmap of yet
#                                and appends theirs, leaving the earlier bitmaps as they were:
#                                Wine draws a few thin figures differently from run to run)
set -euo pipefail
cd "$(dirname "$0")/../.."
cases=tests/fixtures/gdi/cases.txt
out=tests/fixtures/gdi/wine_bitmaps.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 tools/gdiref/make_cases.py > "$cases"
x86_64-w64-mingw32-g++ -O1 -std=c++17 -static -o "$work/gdiref.exe" tools/gdiref/gdiref.cpp -lgdi32

if [[ "${1:-}" == "--new" ]]; then
    grep '^case ' "$out" | cut -d' ' -f2 | sort > "$work/drawn.txt"
    awk 'NR == FNR { drawn[$1] = 1; next } /^#/ || NF == 0 { next } !($1 in drawn)' "$work/drawn.txt" "$cases" \
        > "$work/cases.txt"
    if [[ ! -s "$work/cases.txt" ]]; then
        echo "every case of $cases has its bitmap"
        exit 0
    fi
else
    cp "$cases" "$work/cases.txt"
fi

export WINEPREFIX="$work/prefix" WINEDEBUG=-all
wine wineboot -i >/dev/null 2>&1 || true
wine "$work/gdiref.exe" 'Z:'"$work/cases.txt" 'Z:'"$work/out.txt"
wineserver -k || true
if [[ "${1:-}" == "--new" ]]; then
    grep -v '^fact ' "$work/out.txt" >> "$out"
    echo "appended $(grep -c '^case ' "$work/out.txt") cases to $out"
else
    cp "$work/out.txt" "$out"
    echo "wrote $out ($(grep -c '^case ' "$out") cases)"
fi
