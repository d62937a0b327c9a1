#!/usr/bin/env bash
# The built-in player plays games from the menu; the play history in the store then holds those
# games with the seconds, plays and wins of the play log's finish blocks, also after a restart.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$playroom" --headless --data-dir "$tmp/data" --seed 5 --autoplay --seconds 240 >"$tmp/out" 2>"$tmp/err" ||
  fail "the play ended with $? ($(tail -n3 "$tmp/err"))"
# What the play log says: per game, seconds, plays ended and wins.
awk '/^dict \[level_name, /{g=$3; sub(/\]$/, "", g)} /^dict \[result, /{r=$3} /^dict \[time, /{t=$3; sub(/\]$/, "", t);
     s[g]+=t; n[g]++; if (r=="win]") w[g]++}
     END {for (g in s) printf "%s %d %d %d\n", g, s[g], n[g], w[g]+0}' "$tmp/out" | sort >"$tmp/log"
[ "$(wc -l <"$tmp/log")" -ge 3 ] || fail "fewer than three games were played: $(cat "$tmp/log")"

history() {
  "$playroom" --print-prefs --data-dir "$tmp/data" | awk -F'\t' '$1 == "PlayHistory" {print $3}' |
    tr ';' '\n' | awk 'NF == 5 {s[$2]+=$3; n[$2]+=$4; w[$2]+=$5} END {for (g in s) printf "%s %d %d %d\n", g, s[g], n[g], w[g]}' |
    sort
}
history >"$tmp/kept"
cmp -s "$tmp/log" "$tmp/kept" || fail "the history does not match the play log:
log:  $(cat "$tmp/log")
kept: $(cat "$tmp/kept")"

"$playroom" --headless --data-dir "$tmp/data" --seconds 1 >/dev/null 2>&1 || fail "the restart failed"
history >"$tmp/again"
cmp -s "$tmp/log" "$tmp/again" || fail "the history changed over a restart: $(cat "$tmp/again")"
echo "play history: $(wc -l <"$tmp/log") games kept as the play log has them"
