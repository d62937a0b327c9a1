#!/usr/bin/env bash
# The built-in player wins mini-game N from an empty store: the play log shows the level start
# with the game's name and a won finish at 100 %, the menu comes back afterwards, and the store
# counts the win.
set -euo pipefail
playroom=$1
scene=$3
names=(Menu Geometry Clothes Count Windows Applique Room KitchenBath Sizes Fridge Conformity Patches BirdsFishes Bedroom Food Kitchen)
name=${names[$scene]}
lower=$(echo "$name" | tr '[:upper:]' '[:lower:]')
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

out=$("$playroom" --headless --scene "$scene" --autoplay --seconds 600 --data-dir "$data" --trace | grep -v '^trace: sound')
fail() { echo "scene $scene ($name): $1"; echo "$out" | tail -n 40; exit 1; }

grep -qx "dict level_start\[level_name, $lower\]" <<<"$out" || fail "no level start for $lower"
won=$(grep -n -x 'dict \[result, win\]' <<<"$out" | head -n1 | cut -d: -f1)
[ -n "$won" ] || fail "not won within 600 s of play"
# The win is traced the moment it happens, ten seconds before the menu comes back.
grep -q -x 'trace: win [0-9]*\.[0-9][0-9]' <<<"$out" || fail "no 'trace: win T' line"
[ "$(grep -c '^trace: win ' <<<"$out")" = 1 ] || fail "the win is traced more than once"
tail -n +"$won" <<<"$out" | grep -q -x 'dict \[progress, 100\]' || fail "the won finish does not show 100 %"
tail -n +"$won" <<<"$out" | grep -q -x 'trace: scene 0' || fail "the menu did not come back after the win"

prefs=$("$playroom" --print-prefs --data-dir "$data")
grep -q -P "^GameCounterWin$name\tint\t1$" <<<"$prefs" || fail "the store does not count the win: $(grep GameCounterWin <<<"$prefs" || true)"
echo "scene $scene ($name) won"
