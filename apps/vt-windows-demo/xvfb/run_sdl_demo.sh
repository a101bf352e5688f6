#!/usr/bin/env bash
# Runs vt-windows-demo with the SDL display under Xvfb, drives it with
# xdotool (activate Title 1, move Title 2 by its caption, draw a box) and
# saves the X screen as PNG after each step, for a person to look at.
#   xvfb-run -s "-screen 0 1024x768x24" apps/vt-windows-demo/xvfb/run_sdl_demo.sh BUILD_BIN OUT_DIR
# Needs xdotool and xwd (Debian x11-apps).
set -euo pipefail
bin=${1:?build bin folder}
out=${2:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
shot() { xwd -root -silent > "$out/$1.xwd" && python3 "$here/xwd2png.py" "$out/$1.xwd" "$out/$1.png" && rm "$out/$1.xwd"; }
"$bin/vt-windows-demo" --sdl --scale 1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2
wid=$(xdotool search --name "Vantello window manager demonstration" | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.2; }
shot sdl-01-start
at 120 250; xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.5
shot sdl-02-title1-active
at 420 193; xdotool mousedown 1; sleep 0.2; at 440 200; at 470 215; sleep 0.3
shot sdl-03-moving-title2
xdotool mouseup 1; sleep 0.5
at 520 420; xdotool mousedown 1; sleep 0.2; at 580 460; at 640 500; sleep 0.3
shot sdl-04-rubber-band
xdotool mouseup 1; sleep 0.5
shot sdl-05-box-drawn
