#!/usr/bin/env bash
# Opens the editor on the example titles in a window on a virtual X desktop
# (Xvfb, the SDL display), waits for its frame window, and saves the desktop
# as a PNG; fails when the window never comes, the editor dies, or the
# picture is blank.
#   bash scripts/check-editor-xvfb.sh BUILD_BIN OUT.png
# Needs xvfb-run, xdotool and xwd (Debian xvfb, xdotool, x11-apps).
set -euo pipefail
bin=$(cd "${1:?build bin folder}" && pwd)
out=${2:?output PNG}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$(dirname "$out")"
if [ -z "${VT_INSIDE_XVFB:-}" ]; then
  export VT_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$bin" "$out"
fi

config=$(mktemp -d)
export XDG_CONFIG_HOME=$config
"$bin/vantello" "$root/examples/lower-third.vnt" "$root/examples/text.vnt" &
pid=$!
stop_editor() {
  kill $pid 2>/dev/null || return 0
  for _ in $(seq 1 20); do kill -0 $pid 2>/dev/null || return 0; sleep 0.1; done
  kill -9 $pid 2>/dev/null || true
}
trap 'stop_editor; rm -rf "$config"' EXIT

for _ in $(seq 1 100); do
  xdotool search --name '^Vantello$' >/dev/null 2>&1 && break
  kill -0 $pid 2>/dev/null || { echo "the editor ended before its window opened" >&2; exit 1; }
  sleep 0.1
done
xdotool search --name '^Vantello$' >/dev/null || { echo "no editor window appeared" >&2; exit 1; }
sleep 1   # let it paint the titles
kill -0 $pid 2>/dev/null || { echo "the editor ended after opening its window" >&2; exit 1; }

dump=$(mktemp)
xwd -root -silent > "$dump"
python3 "$root/apps/vt-windows-demo/xvfb/xwd2png.py" "$dump" "$out"
rm -f "$dump"
python3 - "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
# Count the colours of the image: a painted editor with anti-aliased titles
# has hundreds; a blank or failed desktop has one or two.
pos, chunks = 8, b''
width = height = 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR': width, height = struct.unpack('>II', body[:8])
    if kind == b'IDAT': chunks += body
    pos += 12 + length
raw = zlib.decompress(chunks)
stride = width * 3 + 1
colours = {raw[r * stride + 1 + 3 * x: r * stride + 4 + 3 * x] for r in range(0, height, 4) for x in range(0, width, 4)}
if len(colours) < 50:
    sys.exit(f"the desktop shows only {len(colours)} colours: the editor did not paint")
print(f"editor window shown: {sys.argv[1]} ({len(colours)} colours)")
PY
