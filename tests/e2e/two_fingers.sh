#!/usr/bin/env bash
# Two hands at once: two scripted fingers carry two birds to their places side by side, and both
# count.
set -euo pipefail
playroom=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

tree=$("$playroom" --headless --scene 12 --seed 1 --seconds 3 --data-dir "$data/a" --dump-scene)
mapfile -t pieces < <(grep -oE 'Game/Flock/Column[0-9]+/[a-z_0-9]+  active=on  world=\(-?1?[0-9]\.' <<<"$tree" | cut -d' ' -f1 | head -n2)
[ ${#pieces[@]} -eq 2 ] || { echo "fewer than two birds in reach"; echo "$tree" | grep Flock; exit 1; }
: > "$data/input.txt"
places=()
for piece in "${pieces[@]}"; do
  place=$(grep -oE "Game/[A-Za-z]+/Place_${piece##*/}  " <<<"$tree" | head -n1 | tr -d ' ')
  [ -n "$place" ] || { echo "no place for $piece"; exit 1; }
  places+=("$place")
  echo "3.5 drag $piece $place 1" >> "$data/input.txt"
done

out=$("$playroom" --headless --scene 12 --seed 1 --seconds 6 --data-dir "$data/b" --input "$data/input.txt" --trace --dump-scene)
fail() { echo "$1"; cat "$data/input.txt"; echo "$out" | grep -E 'trace: sound|Place_|/bird' | tail -n 40; exit 1; }
landed=$(grep -c -x -E 'trace: sound (jump|water)' <<<"$out" || true)
[ "$landed" -eq 2 ] || fail "two drags at once scored $landed times, not twice"
# Each bird sits exactly on its own place.
for i in 0 1; do
  name=${pieces[$i]##*/}
  at=$(grep -E "/$name  " <<<"$out" | grep -v Place_ | grep -oE 'world=\([^)]*\)')
  want=$(grep -E "${places[$i]}  " <<<"$out" | grep -oE 'world=\([^)]*\)')
  [ "$at" = "$want" ] || fail "$name is at $at, its place at $want"
done
echo "two fingers carried ${pieces[*]##*/} home at once: scored twice"
