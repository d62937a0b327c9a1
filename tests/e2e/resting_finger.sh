#!/usr/bin/env bash
# A palm resting on the screen for the whole run (at the left edge, where the scenery is) does not
# keep the built-in player from winning any of the fifteen games: each game on its own, and all
# fifteen one after another from the menu, the palm staying through every change of scene.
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
echo "0 hold 4 540 4500" > "$data/hold-menu.txt"
"$playroom" --headless --autoplay --seconds 4500 --size 1920x1080 --data-dir "$data/menu" \
  --input "$data/hold-menu.txt" > /dev/null
prefs=$("$playroom" --print-prefs --data-dir "$data/menu")
for name in Geometry Clothes Count Windows Applique Room KitchenBath Sizes Fridge Conformity Patches BirdsFishes Bedroom Food Kitchen; do
  grep -q -P "^GameCounterWin$name\tint\t[1-9]" <<<"$prefs" || lost+=("$name from the menu")
done
if [ ${#lost[@]} -gt 0 ]; then
  echo "not won with a resting finger: ${lost[*]}"
  exit 1
fi
echo "all fifteen games won with a finger resting on the screen"
