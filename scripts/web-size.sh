#!/usr/bin/env bash
# What a tablet downloads on its first visit to Playroom: a real Chromium with an empty profile
# opens the web site (build-web/site, or the folder given) through a server that counts every byte
# it sends, and stays until the game has every picture and the offline copy is kept
# (scripts/web-visit.js does the measuring).
#
#   bash scripts/web-size.sh [SITE_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-"$root/build-web/site"}
if [ ! -f "$site/index.html" ]; then
  echo "web-size: no site in $site: run scripts/build-web.sh first" >&2
  exit 1
fi
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
fi
exec node "$root/scripts/web-visit.js" "$site"
