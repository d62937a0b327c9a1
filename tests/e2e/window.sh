#!/usr/bin/env bash
# The real window on a virtual screen: it opens, takes a click, shows the scene and closes cleanly.
# Skipped (77) where there is no Xvfb, xdotool or ImageMagick.
set -euo pipefail
playroom=$1 probe=$2
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no xvfb-run or xdotool: skipped"; exit 77; }
import -version 2>/dev/null | grep -q ImageMagick || { echo "no ImageMagick import: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export playroom tmp
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  "$playroom" --window 640x360 --seed 7 --data-dir "$tmp/data" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Playroom$" | head -n1)
  [ -n "$wid" ] || { echo "no window appeared" >"$tmp/why"; kill $pid; exit 1; }
  sleep 1
  xdotool mousemove --window "$wid" 320 180 click 1
  sleep 1
  kill -0 $pid 2>/dev/null || { echo "the game ended after a click" >"$tmp/why"; exit 1; }
  import -window "$wid" "$tmp/window.png"
  kill -TERM $pid
  rc=0
  wait $pid || rc=$?
  [ $rc = 0 ] || { echo "the game ended with $rc when asked to close" >"$tmp/why"; exit 1; }
' || fail "$(cat "$tmp/why" 2>/dev/null || echo "xvfb-run failed") ($(tail -n3 "$tmp/err" 2>/dev/null))"

read -r w h colours r g b < <("$probe" "$tmp/window.png") || fail "no screenshot of the window"
[ "$w $h" = "640 360" ] || fail "the window is ${w}x$h, not 640x360"

# The same scene drawn by the software rasterizer tells what the window should show.
"$playroom" --headless --seconds 2 --seed 7 --size 640x360 --data-dir "$tmp/ref" \
  --screenshot "$tmp/ref.png@2" >/dev/null 2>&1 || fail "the reference run failed"
read -r _ _ refColours rr rg rb < <("$probe" "$tmp/ref.png")
if [ "$refColours" -gt 1 ]; then
  [ "$colours" -gt 1 ] || fail "the window showed one flat colour ($r $g $b)"
else
  # The scene itself is one flat colour: the window must show that colour.
  for pair in "$r $rr" "$g $rg" "$b $rb"; do
    set -- $pair
    [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le 3 ] || fail "the window shows $r $g $b, the scene is $rr $rg $rb"
  done
fi
echo "window: ok ($colours colours)"
