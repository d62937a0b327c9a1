#!/usr/bin/env bash
# Builds everything in build/ (Release) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${generator[@]}"
cmake --build build -j"$jobs"
# The soak and the fuzzers (labels soak and fuzz) add a few minutes; PLAYROOM_QUICK=1 leaves them out.
quick=()
if [ -n "${PLAYROOM_QUICK:-}" ]; then quick=(-LE 'soak|fuzz'); fi
ctest --test-dir build --output-on-failure -j"$jobs" "${quick[@]}"
