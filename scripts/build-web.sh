#!/usr/bin/env bash
# Builds Playroom for the browser into build-web/site/ (page, script, program, pictures, icons,
# manifest and offline worker), with Debian's Emscripten, and packs the same folder into
# build-web/playroom-web.zip. Any static web host serves the folder as it is, at any path (every
# address in it is relative); scripts/serve-web.js serves it here.
#
#   bash scripts/build-web.sh            # JOBS=N to change the parallel build (default 6)
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages: emscripten (the compiler), node-acorn (which Debian's emscripten needs from
# node) and librsvg2-bin (the home-screen icons, drawn from SVG).
missing=()
command -v emcmake >/dev/null || missing+=(emscripten)
[ -d /usr/share/nodejs/acorn ] || missing+=(node-acorn)
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v zip >/dev/null || missing+=(zip)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "build-web: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
      { apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
  else
    echo "build-web: missing Debian packages: ${missing[*]}" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    command -v emcmake >/dev/null && command -v rsvg-convert >/dev/null || exit 1
  fi
fi

# Debian's emscripten looks for acorn through NODE_PATH, and the node on PATH may not be Debian's.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Built for size: the program is most of what a first visit downloads.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Oz" \
  -DPLAYROOM_TESTS=OFF -DPLAYROOM_BENCH=OFF -DPLAYROOM_DESKTOP=OFF >/dev/null
cmake --build build-web --target playroom_site -j "${JOBS:-6}"
if command -v zip >/dev/null; then
  rm -f build-web/playroom-web.zip
  (cd build-web/site && zip -q -r -X ../playroom-web.zip .)
fi
echo "build-web: the site is in build-web/site and build-web/playroom-web.zip (serve it with: node scripts/serve-web.js)"
