#!/usr/bin/env bash
# Builds the web site, makes sure playwright-core is installed here, and plays the page in a
# headless Chromium. The screenshot and the page's log go to the folder given (default
# build/web-test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-"$root/build/web-test"}
mkdir -p "$out"

bash "$root/scripts/build-web.sh"
bash "$root/scripts/web-size.sh" "$root/build-web/site" || true

if [ ! -d "$here/node_modules/playwright-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
node "$here/browser_test.js" "$root/build-web/site" "$out"
# The same folder as a web host serves it, under a sub-path, also offline after the first visit.
node "$here/subpath_test.js" "$root/build-web/site" "$out"
# The sound through the AudioWorklet and through the fallback where a browser has none.
node "$here/sound_test.js" "$root/build-web/site"
# A tablet whose play time for the day is used up.
node "$here/goodnight_test.js" "$root/build-web/site" "$out"
# The grown-ups' corner behind the gate, with its chart.
node "$here/corner_test.js" "$root/build-web/site" "$out"
