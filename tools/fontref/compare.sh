#!/usr/bin/env bash
# Compares our font engine with Wine's GDI on the wide case tables of
# wide_sweep.py (the committed cases first, then the wide table; the large
# sizes on a larger canvas): Wine draws every case, the font tests' reference
# comparisons run against what it drew, and the cases that differ are listed
# with the count of identical ones. Needs what run.sh needs and a built tree.
#   tools/fontref/compare.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
large_canvas=2608
total=0
differing=0

# compare NAME CANVAS: runs the cases in $work/NAME.txt.
compare() {
    local name=$1 canvas=$2 reference="$work/$1"
    mkdir -p "$reference"
    cp tests/fixtures/font/drawtext_cases.txt "$reference/"
    FONTREF_CANVAS=$canvas tools/fontref/run.sh "$reference/wine_metrics.txt" "$work/$name.txt" >/dev/null
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VT_FONT_REFERENCE_DIR="$reference" \
        "$build/bin/test_platform_font" --gtest_filter='Fixture/*' > "$work/$name.out" 2>&1 || true
    grep -E '^\[  FAILED  \] Fixture/.*, where' "$work/$name.out" | sed 's/ ([0-9]* ms)$//' | sort -u \
        > "$work/$name.failed" || true
    grep -E '^(char|pair) |code:ours' "$work/$name.out" || true
    sed -E 's/^\[  FAILED  \] Fixture\/([A-Za-z]+)\.([A-Za-z]+)\/case[0-9]+, where GetParam\(\) = /\2: /' \
        "$work/$name.failed"
    total=$((total + $(grep -c '^case ' "$reference/wine_metrics.txt")))
    differing=$((differing + $(sed -E 's/.*\/case([0-9]+),.*/\1/' "$work/$name.failed" | sort -un | wc -l)))
}

cp tests/fixtures/font/metric_cases.txt "$work/wide.txt"
python3 tools/fontref/wide_sweep.py >> "$work/wide.txt"
python3 tools/fontref/wide_sweep.py --large > "$work/large.txt"
compare wide 640
compare large "$large_canvas"
echo "cases identical to Wine: $((total - differing)) of $total"
