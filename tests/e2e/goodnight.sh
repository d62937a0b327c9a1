#!/usr/bin/env bash
# The gentle end to play time, end to end with a ten-minute limit from settings.txt:
# - the built-in player plays from the menu; the game in hand when the ten minutes are up is won,
#   then the menu shows the goodnight picture (trace: goodnight) and no game starts after it; the
#   stored count is the play log's own time, second for second;
# - a restart the same day shows the picture again at once;
# - the padlock and a grown-up's year open the board, the corner's control there gives fifteen
#   minutes, a game starts, and a restart that day shows the board, not the picture;
# - pictures of it on a phone upright and sideways, a tablet and a desktop, kept in OUT_DIR.
#
#   goodnight.sh PLAYROOM PNG_PROBE OUT_DIR
set -euo pipefail
playroom=$1 probe=$2 out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Every start on one evening's clock, so that a run across midnight still plays one day.
noon=2026-06-15T12:00:00
mkdir -p "$out"

day="$tmp/day"
mkdir -p "$day"
echo "daily_limit_minutes = 10" >"$day/settings.txt"
"$playroom" --headless --clock "$noon" --data-dir "$day" --autoplay --seconds 1200 --trace >"$tmp/play.out" 2>"$tmp/play.err" ||
  fail "the evening's play ended with $? ($(cat "$tmp/play.err"))"
[ "$(grep -c '^trace: goodnight$' "$tmp/play.out")" = 1 ] || fail "the goodnight picture did not show once"
# Everything after the picture: no game is started.
if sed -n '/^trace: goodnight$/,$p' "$tmp/play.out" | grep -q 'level_start'; then
  fail "a game started after the goodnight picture"
fi
# What was played before it: each play's time from the play log, and how the last one ended.
read -r total before last result < <(sed -n '1,/^trace: goodnight$/p' "$tmp/play.out" | awk '
  /^dict \[result, / { r = $3; sub(/\]/, "", r) }
  /^dict \[time, /   { t = $3; sub(/\]/, "", t); prev = sum; sum += t; last = t }
  END { print sum + 0, prev + 0, last + 0, r }')
[ "$total" -ge 600 ] || fail "the picture showed after only $total s of play"
[ "$before" -lt 600 ] || fail "a game started after the ten minutes were up ($before s before it)"
[ "$result" = win ] || fail "the game in hand was not played to its end (it ended with '$result')"
counted=$("$playroom" --print-prefs --data-dir "$day" | awk -F'\t' '$1 == "PlayLimitDaySeconds" { print $3 }')
[ "$counted" = "$total" ] || fail "the limit counted ${counted:-nothing} s, the play log $total s"

# Pictures of it, from a copy of this evening's folder (the picture fades in; at 12 s it is night).
for size in 1080x1920 2340x1080 2048x1536 1920x1080; do
  cp -r "$day" "$tmp/shot-$size"
  "$playroom" --headless --clock "$noon" --data-dir "$tmp/shot-$size" --size "$size" --seconds 12.5 \
    --screenshot "$out/goodnight-$size.png@12" >/dev/null 2>"$tmp/shot.err" ||
    fail "the $size picture run ended with $? ($(cat "$tmp/shot.err"))"
  read -r _ _ _ r g b < <("$probe" "$out/goodnight-$size.png") || fail "no picture goodnight-$size.png"
  # Most of the screen is the night sky or the hills, whatever the shape.
  [ "$b" -gt "$r" ] || [ "$g" -gt "$r" ] || fail "goodnight-$size.png is mostly ($r $g $b), not night"
done

# The next start the same day: at once.
"$playroom" --headless --clock "$noon" --data-dir "$day" --autoplay --seconds 3 --trace >"$tmp/again.out" 2>&1 ||
  fail "the restart ended with $?"
grep -q '^trace: goodnight$' "$tmp/again.out" || fail "a restart the same day did not show the picture"
if grep -q 'level_start' "$tmp/again.out"; then fail "a game started after the restart"; fi

# A grown-up: the padlock, the year, their corner closed again, then the board answers again.
pad=ParentControl/Gate/Card/Pad
cat >"$tmp/open.in" <<EOF2
1 tap GoodNight/Picture/Parents
1.6 tap $pad/Key1
1.8 tap $pad/Key9
2.0 tap $pad/Key8
2.2 tap $pad/Key0
2.6 tap Corner/Page/Card/Limit/More
2.8 tap Corner/Page/Card/Close
3 tap Menu/MenuPanel/StartPage/Start/Button
6 tap Menu/MenuPanel/GameList/Board/Food
EOF2
"$playroom" --headless --clock "$noon" --data-dir "$day" --seconds 8 --input "$tmp/open.in" --trace >"$tmp/open.out" 2>"$tmp/open.err" ||
  fail "the grown-up's run ended with $? ($(cat "$tmp/open.err"))"
grep -q '^trace: goodnight$' "$tmp/open.out" || fail "the picture did not show before the grown-up came"
grep -q '^trace: scene 14$' "$tmp/open.out" || fail "the board did not open after the gate"
"$playroom" --print-prefs --data-dir "$day" | grep -q $'^PlayLimitMinutes\tint\t15$' ||
  fail "the corner's plus did not make the limit fifteen minutes"
"$playroom" --headless --clock "$noon" --data-dir "$day" --seconds 3 --trace >"$tmp/later.out" 2>&1 || fail "the later start ended with $?"
if grep -q '^trace: goodnight$' "$tmp/later.out"; then fail "the board did not stay open for the rest of the day"; fi
echo "goodnight: ok ($total s of play, the last game $last s; pictures in $out)"
