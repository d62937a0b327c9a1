#!/usr/bin/env bash
# The built-in player plays three games from the menu; the play history in the store then holds
# those games with the seconds, plays and wins of the play log's finish blocks, also after a
# restart. A game closed mid-way counts the time noted of it at the next start.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Where the third game is back in the menu: a first look at the player's day, then the same day
# again (the runner repeats itself), cut there, so no game is in hand at the end.
"$playroom" --headless --data-dir "$tmp/look" --seed 5 --autoplay --seconds 400 --trace >"$tmp/look.out" 2>&1 ||
  fail "the first look ended with $?"
third=$(awk '/^trace: win /{if (++n == 3) print $3}' "$tmp/look.out")
[ -n "$third" ] || fail "the player won fewer than three games in 400 s"
cut=$(awk -v t="$third" 'BEGIN {printf "%.2f", t + 10.5}')

"$playroom" --headless --data-dir "$tmp/data" --seed 5 --autoplay --seconds "$cut" >"$tmp/out" 2>"$tmp/err" ||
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

# A game closed 35 s in: the next start counts the 30 s noted of it, as one play, not won.
"$playroom" --headless --data-dir "$tmp/closed" --scene 7 --seconds 35.5 >/dev/null 2>&1 || fail "the closed game failed"
"$playroom" --headless --data-dir "$tmp/closed" --seconds 1 >/dev/null 2>&1 || fail "the start after it failed"
[ "$(history "$tmp/closed")" = "kitchenbath 30 1 0" ] ||
  fail "a game closed mid-way should count 30 s: $(history "$tmp/closed")"
echo "play history: $(wc -l <"$tmp/log") games kept as the play log has them, and a game closed mid-way"
