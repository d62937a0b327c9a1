#!/usr/bin/env bash
# The built-in player plays three games from the menu (with wrong moves, so that they last about a
# minute); the play history in the store then holds those games with the seconds, plays and wins
# of the play log's finish blocks, also after a restart, and the grown-ups' corner shows them
# (minutes within one minute of the log's); "forget", tapped on the corner and confirmed, empties
# it. A game closed mid-way counts the time noted of it at the next start. Pictures of the corner
# at four shapes and in two languages go to OUT_DIR.
#
#   play_history.sh PLAYROOM PNG_PROBE OUT_DIR
set -euo pipefail
playroom=$1 probe=$2 out=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Where the third game is back in the menu: a first look at the player's day, then the same day
# again (the runner repeats itself), cut there, so no game is in hand at the end.
"$playroom" --headless --data-dir "$tmp/look" --seed 5 --autoplay --autoplay-mistakes 0.9 --seconds 600 --trace >"$tmp/look.out" 2>&1 ||
  fail "the first look ended with $?"
third=$(awk '/^trace: win /{if (++n == 3) print $3}' "$tmp/look.out")
[ -n "$third" ] || fail "the player won fewer than three games in 600 s"
cut=$(awk -v t="$third" 'BEGIN {printf "%.2f", t + 10.5}')

"$playroom" --headless --data-dir "$tmp/data" --seed 5 --autoplay --autoplay-mistakes 0.9 --seconds "$cut" >"$tmp/out" 2>"$tmp/err" ||
  fail "the play ended with $? ($(tail -n3 "$tmp/err"))"
starts=$(grep -c '^dict level_start\[level_name, ' "$tmp/out" || true)
[ "$starts" -eq 3 ] || fail "expected three plays by $cut s, the log has $starts"
# What the play log says: per game, seconds, plays ended and wins.
awk '/^dict \[level_name, /{g=$3; sub(/\]$/, "", g)} /^dict \[result, /{r=$3} /^dict \[time, /{t=$3; sub(/\]$/, "", t);
     s[g]+=t; n[g]++; if (r=="win]") w[g]++}
     END {for (g in s) printf "%s %d %d %d\n", g, s[g], n[g], w[g]+0}' "$tmp/out" | sort >"$tmp/log"
[ "$(wc -l <"$tmp/log")" -eq 3 ] || fail "three games should have finished: $(cat "$tmp/log")"

history() {
  "$playroom" --print-prefs --data-dir "$1" | awk -F'\t' '$1 == "PlayHistory" {print $3}' |
    tr ';' '\n' | awk -F, 'NF == 5 {s[$2]+=$3; n[$2]+=$4; w[$2]+=$5} END {for (g in s) printf "%s %d %d %d\n", g, s[g], n[g], w[g]}' |
    sort
}
history "$tmp/data" >"$tmp/kept"
cmp -s "$tmp/log" "$tmp/kept" || fail "the history does not match the play log:
log:  $(cat "$tmp/log")
kept: $(cat "$tmp/kept")"

"$playroom" --headless --data-dir "$tmp/data" --seconds 1 >/dev/null 2>&1 || fail "the restart failed"
history "$tmp/data" >"$tmp/again"
cmp -s "$tmp/log" "$tmp/again" || fail "the history changed over a restart: $(cat "$tmp/again")"

# The corner through the padlock and a grown-up's year, as the restarted game shows it: one row
# per game, read from the scene's own words.
pad=ParentControl/Gate/Card/Pad
cat >"$tmp/corner.in" <<EOF2
1 tap Menu/MenuPanel/StartPage/Parents
1.6 tap $pad/Key1
1.8 tap $pad/Key9
2.0 tap $pad/Key8
2.2 tap $pad/Key0
EOF2
"$playroom" --headless --data-dir "$tmp/data" --seconds 3.5 --input "$tmp/corner.in" --dump-scene >"$tmp/corner.out" \
  2>"$tmp/corner.err" || fail "the corner run ended with $? ($(cat "$tmp/corner.err"))"
shown() {  # GAME MINUTES PLAYED WON, per row shown in the corner
  awk '$2 == "active=on" && $3 != "(parent" && match($0, /text="[^"]*"/) {
         split($1, p, "/"); if (p[4] != "Games" || p[6] == "") next
         v = substr($0, RSTART + 6, RLENGTH - 7); sub(/ .*/, "", v); f[p[5], p[6]] = v; g[p[5]] = 1 }
       END { for (k in g) printf "%s %s %s %s\n", tolower(k), f[k, "Minutes"], f[k, "Played"], f[k, "Won"] }' "$1" | sort
}
shown "$tmp/corner.out" >"$tmp/rows"
[ "$(wc -l <"$tmp/rows")" -eq 3 ] || fail "the corner shows $(wc -l <"$tmp/rows") games: $(cat "$tmp/rows")"
join "$tmp/log" "$tmp/rows" | while read -r game seconds plays wins minutes shownPlays shownWins; do
  [ "$minutes" = "<1" ] && minutes=0
  awk -v s="$seconds" -v m="$minutes" 'BEGIN { d = m - s / 60; exit !(d <= 1 && d >= -1) }' ||
    fail "$game: the corner says $minutes min, the play log $seconds s"
  [ "$plays $wins" = "$shownPlays $shownWins" ] || fail "$game: the corner says $shownPlays plays, $shownWins won; the log $plays, $wins"
done || exit 1

# Pictures of it for a person to look at.
if [ -n "$out" ]; then
  mkdir -p "$out"
  for lang in en de; do
    for size in 1080x1920 2340x1080 2048x1536 1920x1080; do
      cp -r "$tmp/data" "$tmp/shot"
      "$playroom" --headless --data-dir "$tmp/shot" --lang "$lang" --size "$size" --seconds 3.2 --input "$tmp/corner.in" \
        --screenshot "$out/corner-$lang-$size.png@3.1" >/dev/null 2>&1 || fail "the $lang $size picture run failed"
      "$probe" "$out/corner-$lang-$size.png" >/dev/null || fail "no picture corner-$lang-$size.png"
      rm -rf "$tmp/shot"
    done
  done
fi

# "Forget": asked, kept once, then confirmed; the history is gone and the corner says so.
{ cat "$tmp/corner.in"; echo "3 tap Corner/Page/Card/Forget"; echo "3.6 tap Corner/Ask/Card/Keep"
  echo "4 tap Corner/Page/Card/Forget"; echo "4.6 tap Corner/Ask/Card/Forget"; } >"$tmp/forget.in"
"$playroom" --headless --data-dir "$tmp/data" --seconds 5 --input "$tmp/forget.in" --dump-scene >"$tmp/forget.out" \
  2>"$tmp/forget.err" || fail "the forget run ended with $? ($(cat "$tmp/forget.err"))"
[ -z "$(history "$tmp/data")" ] || fail "forget left $(history "$tmp/data")"
[ -z "$(shown "$tmp/forget.out")" ] || fail "the corner still shows $(shown "$tmp/forget.out")"
grep -q '^      Corner/Page/Card/NothingYet  active=on' "$tmp/forget.out" || fail "the corner does not say nothing was played"

# A game closed 35 s in: the next start counts the 30 s noted of it, as one play, not won.
"$playroom" --headless --data-dir "$tmp/closed" --scene 7 --seconds 35.5 >/dev/null 2>&1 || fail "the closed game failed"
"$playroom" --headless --data-dir "$tmp/closed" --seconds 1 >/dev/null 2>&1 || fail "the start after it failed"
[ "$(history "$tmp/closed")" = "kitchenbath 30 1 0" ] ||
  fail "a game closed mid-way should count 30 s: $(history "$tmp/closed")"
echo "play history: $(wc -l <"$tmp/log") games kept and shown as the play log has them, forgotten on request, and a game closed mid-way${out:+; pictures in $out}"
