#!/usr/bin/env bash
# Starting from the menu, the built-in player wins all fifteen games in one run, one after another.
set -euo pipefail
playroom=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$playroom" --headless --autoplay --seconds 4500 --data-dir "$data" > "$data/out.txt"
prefs=$("$playroom" --print-prefs --data-dir "$data")
missing=()
for name in Geometry Clothes Count Windows Applique Room KitchenBath Sizes Fridge Conformity Patches BirdsFishes Bedroom Food Kitchen; do
  grep -q -P "^GameCounterWin$name\tint\t[1-9]" <<<"$prefs" || missing+=("$name")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "not won from the menu: ${missing[*]}"
  grep -E '^dict (level_start)?\[level_name|^dict \[result' "$data/out.txt" | tail -n 40
  exit 1
fi
echo "all fifteen games won from the menu"
