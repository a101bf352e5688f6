#!/usr/bin/env bash
# Compares our font engine with Wine's GDI on the wide case table of
# wide_sweep.py (with the committed cases first): Wine draws every case, the
# font tests' reference comparisons run against what it drew, and the cases
# that differ are listed. Needs what run.sh needs and a built tree.
#   tools/fontref/compare.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp tests/fixtures/font/metric_cases.txt "$work/cases.txt"
python3 tools/fontref/wide_sweep.py >> "$work/cases.txt"
mkdir -p "$work/reference" "$work/home"
cp tests/fixtures/font/drawtext_cases.txt "$work/reference/"
tools/fontref/run.sh "$work/reference/wine_metrics.txt" "$work/cases.txt" >/dev/null

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VT_FONT_REFERENCE_DIR="$work/reference" \
    "$build/bin/test_platform_font" --gtest_filter='Fixture/*' > "$work/out.txt" 2>&1 || true
total=$(grep -c '^case ' "$work/reference/wine_metrics.txt")
grep -E '^\[  FAILED  \] Fixture/.*, where' "$work/out.txt" | sed 's/ ([0-9]* ms)$//' | sort -u \
    > "$work/failed.txt" || true
grep -E '^(char|pair) |code:ours' "$work/out.txt" || true
differing=$(sed -E 's/.*\/case([0-9]+),.*/\1/' "$work/failed.txt" | sort -un | wc -l)
echo "cases identical to Wine: $((total - differing)) of $total"
sed -E 's/^\[  FAILED  \] Fixture\/([A-Za-z]+)\.([A-Za-z]+)\/case[0-9]+, where GetParam\(\) = /\2: /' \
    "$work/failed.txt"
