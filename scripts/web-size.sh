#!/usr/bin/env bash
# What a tablet downloads to play Playroom: every file of the web site (build-web/site, or the
# folder given), raw and gzip-compressed the way scripts/serve-web.js sends it (pictures go as
# they are: PNG is compressed already).
#
#   bash scripts/web-size.sh [SITE_DIR]
set -euo pipefail
site=${1:-"$(dirname "$0")/../build-web/site"}
if [ ! -f "$site/index.html" ]; then
  echo "web-size: no site in $site: run scripts/build-web.sh first" >&2
  exit 1
fi
cd "$site"

aim=$((3 * 1024 * 1024))
declare -A raw sent
total_raw=0 total_sent=0
while IFS= read -r -d '' f; do
  f=${f#./}
  case "$f" in
    *.wasm) kind=wasm ;;
    *.js) kind=js ;;
    *.html|*.webmanifest) kind=html ;;
    pictures/*) kind=pictures ;;
    icons/*) kind=icons ;;
    *) kind=other ;;
  esac
  r=$(stat -c %s "$f")
  case "$f" in
    *.png) s=$r ;;
    *) s=$(gzip -6 -c "$f" | wc -c) ;;
  esac
  raw[$kind]=$(( ${raw[$kind]:-0} + r ))
  sent[$kind]=$(( ${sent[$kind]:-0} + s ))
  total_raw=$((total_raw + r))
  total_sent=$((total_sent + s))
done < <(find . -type f -print0)

kb() { awk -v b="$1" 'BEGIN { printf "%9.1f KB", b / 1024 }'; }
printf '%-10s %12s %12s\n' "" "raw" "sent (gzip)"
for kind in wasm js html pictures icons other; do
  [ -n "${raw[$kind]:-}" ] || continue
  printf '%-10s %s %s\n' "$kind" "$(kb "${raw[$kind]}")" "$(kb "${sent[$kind]}")"
done
printf '%-10s %s %s\n' "total" "$(kb "$total_raw")" "$(kb "$total_sent")"
if [ "$total_sent" -le "$aim" ]; then
  echo "within the 3 MB aim ($(awk -v b="$total_sent" 'BEGIN { printf "%.2f", b / 1048576 }') MB sent)"
else
  echo "over the 3 MB aim ($(awk -v b="$total_sent" 'BEGIN { printf "%.2f", b / 1048576 }') MB sent)"
fi
