#!/usr/bin/env bash
# Builds everything in build/ (Release) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
# The soak and the fuzzers (labels soak and fuzz) add a few minutes; PLAYROOM_QUICK=1 leaves them out
# (PLAYROOM_QUICK=0 or unset keeps them).
quick=()
if [ "${PLAYROOM_QUICK:-0}" != 0 ]; then quick=(-LE 'soak|fuzz'); fi
ctest --test-dir build --output-on-failure -j"$jobs" "${quick[@]}"
