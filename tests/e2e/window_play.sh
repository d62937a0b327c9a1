#!/usr/bin/env bash
# A real play in the window on a virtual screen, with real pointer clicks: accept the consent
# card (holding its tick, as a grown-up does), press start, press the first game on the board, and the mini-game shows. The places to
# click come from the headless runner's object dump at the same screen size.
# Skipped (77) where there is no Xvfb, xdotool or ImageMagick.
# The last screenshot is kept as ${PLAYROOM_ARTIFACTS:-/tmp}/window_play.png.
set -euo pipefail
playroom=$1 probe=$2
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no xvfb-run or xdotool: skipped"; exit 77; }
import -version 2>/dev/null | grep -q ImageMagick || { echo "no ImageMagick import: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

size=1024x576
accept=Privacy/Block/Card/Accept
start=Menu/MenuPanel/StartPage/Start
tile=Menu/MenuPanel/GameList/Board/Geometry

# Screen position of an object in a dump, rounded to whole pixels: "X Y".
where() {
  awk -v path="$1" '$1 == path {
      match($0, /screen=\(-?[0-9.]+, -?[0-9.]+\)/)
      split(substr($0, RSTART + 8, RLENGTH - 9), p, ", ")
      printf "%d %d\n", p[1] + 0.5, p[2] + 0.5
      exit
    }' "$2"
}

# Where the buttons are: on the first page, and once the board has scrolled in. A third run taps
# all three, which tells the scene the tile opens.
"$playroom" --headless --dump-scene --seconds 1 --seed 7 --size $size --data-dir "$tmp/ref1" >"$tmp/page" 2>&1 ||
  fail "the first-page dump failed: $(tail -n3 "$tmp/page")"
printf '1 hold %s 1.8\n3.5 tap %s\n' "$accept" "$start" >"$tmp/taps"
"$playroom" --headless --dump-scene --seconds 7.5 --seed 7 --size $size --data-dir "$tmp/ref2" \
  --input "$tmp/taps" >"$tmp/board" 2>&1 || fail "the board dump failed: $(tail -n3 "$tmp/board")"
printf '8 tap %s\n' "$tile" >>"$tmp/taps"
"$playroom" --headless --trace --seconds 10 --seed 7 --size $size --data-dir "$tmp/ref3" \
  --input "$tmp/taps" >"$tmp/opened" 2>&1 || fail "the tapping run failed: $(tail -n3 "$tmp/opened")"
read -r ax ay < <(where "$accept" "$tmp/page") || fail "no $accept in the dump"
read -r sx sy < <(where "$start" "$tmp/page") || fail "no $start in the dump"
read -r tx ty < <(where "$tile" "$tmp/board") || fail "no $tile in the dump"
game=$(grep -m1 -o '^trace: scene [1-9][0-9]*$' "$tmp/opened" | cut -d' ' -f3) ||
  fail "the headless run did not open a game from the tile"

export playroom tmp size ax ay sx sy tx ty game
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  why() { echo "$*" >"$tmp/why"; kill $pid 2>/dev/null; exit 1; }
  # A short press, as a finger would: down, a tenth of a second, up.
  press() {
    xdotool mousemove --window "$wid" "$1" "$2"
    xdotool mousedown 1
    sleep "${3:-0.1}"
    xdotool mouseup 1
  }
  # Waits up to $2 seconds for a line of the game output.
  seen() {
    for _ in $(seq $(( $2 * 10 ))); do
      grep -qx "$1" "$tmp/out" && return 0
      kill -0 $pid 2>/dev/null || why "the game ended while waiting for \"$1\""
      sleep 0.1
    done
    return 1
  }
  await() { seen "$1" "$2" || why "no \"$1\" within $2 s"; }
  # The window system libraries keep allocations for the life of the process; a sanitized build
  # would count them as the game'"'"'s.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
    "$playroom" --window $size --seed 7 --data-dir "$tmp/data" --trace >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Playroom$" | head -n1)
  [ -n "$wid" ] || why "no window appeared"
  await "trace: scene 0" 10
  sleep 1.5
  press $ax $ay 2
  sleep 1
  press $sx $sy
  sleep 4
  press $tx $ty
  # A slow machine may still be scrolling the board in: one more press once it has.
  seen "trace: scene $game" 5 || { press $tx $ty; await "trace: scene $game" 10; }
  sleep 3
  kill -0 $pid 2>/dev/null || why "the game ended after opening scene $game"
  import -window "$wid" "$tmp/window.png"
  kill -TERM $pid
  rc=0
  wait $pid || rc=$?
  [ $rc = 0 ] || why "the game ended with $rc when asked to close"
' || fail "$(cat "$tmp/why" 2>/dev/null || echo "xvfb-run failed") ($(grep -v "^ALSA\|^trace: sound" "$tmp/err" | tail -n3))"

artifacts=${PLAYROOM_ARTIFACTS:-/tmp}
mkdir -p "$artifacts" && cp "$tmp/window.png" "$artifacts/window_play.png"
read -r w h colours r g b < <("$probe" "$tmp/window.png") || fail "no screenshot of the window"
[ "$w"x"$h" = $size ] || fail "the window is ${w}x$h, not $size"
[ "$colours" -gt 1 ] || fail "the game shows one flat colour ($r $g $b)"
first=$(grep -m1 '^trace: scene [1-9]' "$tmp/out")
[ "$first" = "trace: scene $game" ] || fail "the tile opened \"$first\", not scene $game"
echo "window play: scene $game shows ($colours colours), screenshot in $artifacts/window_play.png"
