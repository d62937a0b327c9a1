#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, if any are missing.
# As root it installs them with apt-get; otherwise it prints the command to run and stops.
set -euo pipefail

packages=(
  cmake ninja-build make g++
  libgtest-dev libbenchmark-dev libsdl2-dev libstb-dev
  libsdl2-ttf-dev libfontconfig-dev pkgconf   # words on the grown-ups' screens
  fonts-wqy-microhei      # a font for every language the game speaks, Latin, Cyrillic, Chinese, Japanese
  librsvg2-bin            # the pictures: SVG to PNG
  xvfb xauth xdotool imagemagick   # the window test on a virtual screen
  emscripten node-acorn            # the browser build
  chromium                         # the browser test
  clang libclang-rt-14-dev         # the fuzzers
  dpkg-dev desktop-file-utils appstream   # the Debian package and its desktop files
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Some packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "deps: installing ${missing[*]}"
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
  # The package lists may be old or absent on a fresh machine.
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
