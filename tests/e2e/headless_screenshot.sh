#!/usr/bin/env bash
# The menu runs headless for a few seconds: trace, screenshots of the right size, the scene dump,
# and the same seed giving the same run twice, even with a masher on the screen.
set -euo pipefail
playroom=$1 probe=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$playroom" --headless --scene 0 --seconds 3 --size 480x270 --seed 7 --data-dir "$tmp/data" \
  --trace --dump-scene --screenshot "$tmp/start.png@0" --screenshot "$tmp/menu.png@2.5" >"$tmp/out" 2>"$tmp/err" \
  || fail "the run ended with $? ($(cat "$tmp/err"))"
[ "$(head -n1 "$tmp/out")" = "trace: scene 0" ] || fail "the first line is not 'trace: scene 0': $(head -n1 "$tmp/out")"
grep -q "active=on" "$tmp/out" || fail "no scene dump at the end"
for shot in start menu; do
  [ -s "$tmp/$shot.png" ] || fail "$shot.png was not written"
  read -r w h _ < <("$probe" "$tmp/$shot.png") || fail "$shot.png is not a PNG"
  [ "$w $h" = "480 270" ] || fail "$shot.png is ${w}x$h, not 480x270"
done

run() {
  "$playroom" --headless --seconds 4 --mash 3 --size 320x180 --seed "$1" --data-dir "$tmp/$2" --trace \
    --screenshot "$tmp/$2.png@3.5" >"$tmp/$2.out" 2>"$tmp/$2.err" || fail "mashed run ended with $? ($(cat "$tmp/$2.err"))"
}
run 11 a
run 11 b
cmp -s "$tmp/a.out" "$tmp/b.out" || fail "the same seed printed different lines"
cmp -s "$tmp/a.png" "$tmp/b.png" || fail "the same seed drew different pictures"
echo "headless screenshot: ok"
