#!/usr/bin/env bash
# Installs what is needed, builds, and renders every title in examples/ to PNG
# in out/examples/ through the plug-in's import entry points.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
export VT_BUILD_DIR=${VT_BUILD_DIR:-build}
bash scripts/build.sh

mkdir -p out/examples
shopt -s nullglob
titles=(examples/*.vnt)
if [ ${#titles[@]} -eq 0 ]; then
  echo "demo: no titles in examples/" >&2
  exit 1
fi
for title in "${titles[@]}"; do
  name=$(basename "$title" .vnt)
  "$VT_BUILD_DIR/bin/vantello-info" "$title"
  "$VT_BUILD_DIR/bin/vantello-render" "$title" -o "out/examples/$name.png"
  echo "  -> out/examples/$name.png"
done
echo "Rendered ${#titles[@]} titles into $(pwd)/out/examples/"
