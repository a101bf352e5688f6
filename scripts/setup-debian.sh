#!/usr/bin/env bash
# Installs what the project needs to build, test and run on Debian 12 (root).
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libpixman-1-dev
  libsdl2-dev libpng-dev libturbojpeg0-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
  fonts-liberation2 fonts-ipafont-gothic fonts-ipafont-mincho xvfb xauth xdotool x11-apps
  # the title in the programs of the field: frei0r source, desktop integration
  ffmpeg melt frei0r-plugins-dev shared-mime-info xdg-utils
  # xdg-mime's query on a desktop it does not know asks File::MimeInfo's mimetype
  libfile-mimeinfo-perl
)
# Not installed here: the Wine reference tools (tools/gdiref, tools/fontref)
# also need wine wine64 g++-mingw-w64-x86-64; the tests read their fixtures.

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
