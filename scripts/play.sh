#!/usr/bin/env bash
# Builds the game and starts it in a window; arguments go on to playroom (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh playroom
exec build/src/app/playroom "$@"
