#!/usr/bin/env bash
# Installs what is needed, builds, and opens the editor on an example title:
# in a window on the desktop when there is one, otherwise headless on the
# demonstration script examples/editor-demo.script, writing screenshots to
# out/editor/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
export VT_BUILD_DIR=${VT_BUILD_DIR:-build}
bash scripts/build.sh

editor="$VT_BUILD_DIR/bin/vantello"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Opening the editor on examples/lower-third.vnt (close the window to end)"
  exec "$editor" examples/lower-third.vnt examples/text.vnt
fi
# The demonstration saves its titles here: a fresh folder each run, so no
# Save As stops to ask about replacing the last run's files.
rm -rf out/editor
mkdir -p out/editor
echo "No desktop: running the editor headless on examples/editor-demo.script"
status=0
"$editor" --headless --size 1024x768 --script examples/editor-demo.script || status=$?
[ "$status" -eq 0 ] || echo "(the lines named above could not be carried out; the rest ran)"
echo "Screenshots of the editor are in $(pwd)/out/editor/"
