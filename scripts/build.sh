#!/usr/bin/env bash
# Installs what is missing, configures build/ (Release) and builds the given targets (all without).
# PLAYROOM_JOBS sets how many compile at once (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=${PLAYROOM_JOBS:-$(nproc 2>/dev/null || echo 2)}
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${generator[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$jobs" "${targets[@]}"
