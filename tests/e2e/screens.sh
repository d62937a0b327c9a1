#!/usr/bin/env bash
# Every mini-game on every shape of screen a family owns: the built-in player, touching only points
# on the screen, wins each of the fifteen games on seven shapes, and the house button is on the
# screen. On the two phones held upright the game waits behind the turn picture first and is won
# once the screen has turned sideways.
#   screens.sh PLAYROOM [PNG_PROBE] [SHAPES...]
set -euo pipefail
playroom=$1
shift 2 || shift $#
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(2560x1080 1920x1080 2048x1536 1536x2048 1080x1920 2340x1080 1080x2340)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one() {
  local playroom=$1 work=$2 shape=$3 scene=$4
  local w=${shape%x*} h=${shape#*x}
  local dir="$work/$shape-$scene" args=()
  mkdir -p "$dir/data"
  # Narrower than 10:16 upright: a phone that has to be turned.
  local upright=0
  if [ $((w * 16)) -lt $((h * 10)) ]; then
    upright=1
    printf '1 resize %sx%s\n' "$h" "$w" >"$dir/turn.txt"
    args=(--input "$dir/turn.txt")
  fi
  fail() { echo "FAIL $shape scene $scene: $1"; tail -n 5 "$dir/err" 2>/dev/null; return 1; }

  "$playroom" --headless --scene "$scene" --size "$shape" --seconds 300 --autoplay --trace --data-dir "$dir/data" \
    "${args[@]}" >"$dir/out" 2>"$dir/err" || fail "exit code $?" || return 1
  grep -v '^trace: sound' "$dir/out" >"$dir/log" || true
  if grep -q 'cannot reach' "$dir/err"; then fail "the player could not reach everything"; return 1; fi
  local won
  won=$(grep -n -x 'dict \[result, win\]' "$dir/log" | head -n1 | cut -d: -f1)
  [ -n "$won" ] || { fail "not won"; return 1; }
  if [ $upright = 1 ]; then
    local turn
    turn=$(grep -n -x 'trace: turn device' "$dir/log" | head -n1 | cut -d: -f1)
    [ -n "$turn" ] && [ "$turn" -lt "$won" ] || { fail "no turn picture before the win"; return 1; }
  fi

  # The house button, a moment into the game (after the turn on an upright phone).
  local seen=$w
  [ $upright = 1 ] && seen=$h
  "$playroom" --headless --scene "$scene" --size "$shape" --seconds 2 --dump-scene --data-dir "$dir/data2" \
    "${args[@]}" >"$dir/dump" 2>&1 || { fail "the short run failed"; return 1; }
  local at
  at=$(grep -E '^ *Game/Home ' "$dir/dump" | sed -E 's/.*screen=\(([-0-9.]+), ([-0-9.]+)\).*/\1 \2/')
  local sw=$w sh=$h
  [ $upright = 1 ] && { sw=$h; sh=$w; }
  awk -v p="$at" -v W="$sw" -v H="$sh" 'BEGIN { split(p, a, " "); exit !(a[1] >= 0 && a[2] >= 0 && a[1] < W && a[2] < H) }' ||
    { fail "the house button is off the screen at ($at)"; return 1; }
  : "$seen"
  echo "ok $shape scene $scene"
}
export -f one

# Four runs side by side at most (CTest books four processors for this test), so the timed
# window tests beside it keep their pace.
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
for shape in "${shapes[@]}"; do for scene in $(seq 1 15); do echo "$shape $scene"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'one "$0" "$1" "$2" "$3"' "$playroom" "$work" >"$work/results" || true
sort "$work/results"
total=$(grep -c -E "^(ok|FAIL) " "$work/results" || true)
bad=$(grep -c '^FAIL' "$work/results" || true)
echo "$((total - bad)) of $((${#shapes[@]} * 15)) won on screen"
[ "$bad" -eq 0 ] && [ "$total" -eq $((${#shapes[@]} * 15)) ]
