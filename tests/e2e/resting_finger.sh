#!/usr/bin/env bash
# A palm resting on the screen for the whole run (at the left edge, where the scenery is) does not
# keep the built-in player from winning any of the fifteen games.
set -euo pipefail
playroom=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "0 hold 4 540 600" > "$data/hold.txt"
lost=()
for scene in $(seq 1 15); do
  out=$("$playroom" --headless --scene "$scene" --autoplay --seconds 600 --size 1920x1080 \
        --data-dir "$data/$scene" --input "$data/hold.txt")
  grep -q -x 'dict \[result, win\]' <<<"$out" || lost+=("$scene")
done
if [ ${#lost[@]} -gt 0 ]; then
  echo "not won with a resting finger: scenes ${lost[*]}"
  exit 1
fi
echo "all fifteen games won with a finger resting on the screen"
