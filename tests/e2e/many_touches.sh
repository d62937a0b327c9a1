#!/usr/bin/env bash
# A crowd of fingers at one instant: ten thousand taps and ten thousand resting fingers all come
# down in the same frame on the birds-and-fishes game. The run must take about as long as a
# quiet one (the test's time limit catches a runner that slows down with the square or cube of
# the fingers), and once the crowd has gone a piece still goes onto its place.
set -euo pipefail
playroom=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Which birds hover in reach with this seed, and where their places are.
tree=$("$playroom" --headless --scene 12 --seed 3 --seconds 3 --data-dir "$data/a" --dump-scene)
piece=$(grep -oE 'Game/Flock/Column[0-9]+/[a-z_0-9]+  active=on  world=\(-?1?[0-9]\.' <<<"$tree" | head -n1 | cut -d' ' -f1)
[ -n "$piece" ] || { echo "no bird in reach"; echo "$tree" | grep Flock; exit 1; }
place=$(grep -oE "Game/[A-Za-z]+/Place_${piece##*/}  " <<<"$tree" | head -n1 | tr -d ' ')
[ -n "$place" ] || { echo "no place for $piece"; exit 1; }

{
  for i in $(seq 10000); do echo "3 tap $piece"; done
  # Anywhere but on the house button in the top-left corner, which would rightly take the game home.
  for i in $(seq 10000); do
    x=$((i % 1900 + 10)) y=$((i % 1000 + 40))
    [ $x -lt 160 ] && [ $y -lt 160 ] && x=$((x + 160))
    echo "3 hold $x $y 1"
  done
  echo "5 drag $piece $place 1"
} > "$data/input.txt"

out=$("$playroom" --headless --scene 12 --seed 3 --seconds 7 --data-dir "$data/b" --input "$data/input.txt" --trace)
# The drag after the crowd lands the bird: it jumps into its nest (a fish splashes onto its pad).
tail -n +"$(grep -n -x 'trace: sound whoosh' <<<"$out" | tail -n1 | cut -d: -f1)" <<<"$out" |
  grep -q -x -E 'trace: sound (jump|water)' || { echo "the piece did not go onto $place after the crowd"; echo "$out" | tail -n 20; exit 1; }
echo "twenty thousand fingers at once, then $piece onto its place"
