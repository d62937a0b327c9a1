#!/usr/bin/env bash
# Every game's celebration, seen as a grown-up sees it: the built-in player wins each game, and
# pictures are taken 1, 4 and 8 seconds after the win. The celebration must still be moving at
# 8 seconds (a picture half a second later differs), and the pictures are kept as a contact sheet
# in OUT_DIR (celebrations.png, one row per game) for a person to look at.
set -euo pipefail
playroom=$1 out=$3
size=${CELEBRATION_SIZE:-960x540}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/win_*.png

names=(Menu Geometry Clothes Count Windows Applique Room KitchenBath Sizes Fridge Conformity Patches BirdsFishes Bedroom Food Kitchen)
sheet=()
for scene in $(seq 1 15); do
  name=${names[$scene]}
  run=("$playroom" --headless --scene "$scene" --autoplay --seed 3 --size "$size" --trace)
  won=$("${run[@]}" --seconds 600 --data-dir "$tmp/a$scene" | sed -n 's/^trace: win //p' | head -n1)
  [ -n "$won" ] || fail "$name: no 'trace: win' within 600 s"
  shots=()
  for after in 1 4 8 8.5; do
    at=$(awk -v w="$won" -v a="$after" 'BEGIN { printf "%.3f", w + a }')
    shots+=(--screenshot "$tmp/$scene-$after.png@$at")
  done
  # The same seed plays the same game, so the second run wins at the same moment.
  again=$("${run[@]}" --seconds "$(awk -v w="$won" 'BEGIN { print w + 9 }')" --data-dir "$tmp/b$scene" "${shots[@]}" \
          | sed -n 's/^trace: win //p' | head -n1)
  [ "$again" = "$won" ] || fail "$name: won at $won, then at $again with the same seed"
  if cmp -s "$tmp/$scene-8.png" "$tmp/$scene-8.5.png"; then fail "$name: nothing moves 8 s after the win"; fi
  for after in 1 4 8; do
    cp "$tmp/$scene-$after.png" "$out/win_$(printf %02d "$scene")_${name}_${after}s.png"
    sheet+=("$out/win_$(printf %02d "$scene")_${name}_${after}s.png")
  done
done

if command -v montage >/dev/null; then
  montage "${sheet[@]}" -tile 3x -geometry 480x270+4+4 -background '#333333' "$out/celebrations.png"
  echo "contact sheet: $out/celebrations.png"
else
  echo "montage (ImageMagick) is missing: the pictures are in $out, no contact sheet"
fi
echo "celebrations: ok"
