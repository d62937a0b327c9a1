#!/usr/bin/env bash
# Two games at once on one data folder, as when the game is started twice from the desktop: the
# feeding game and the counting game, side by side. The first one holds the folder and keeps all
# its progress; the other says so in one line and plays without saving. Nothing is damaged, no
# write is reported as failed, no temporary file is left, and the next start counts on from there.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  for g in food count; do echo "--- $g standard error:"; cat "$tmp/$g.err"; done
  exit 1
}
d=$tmp/data
mkdir -p "$d"

for round in 1 2 3; do
  rm -rf "$d" && mkdir -p "$d"
  "$playroom" --headless --scene 14 --autoplay --seconds 900 --seed 1 --data-dir "$d" >"$tmp/food.out" 2>"$tmp/food.err" &
  a=$!
  "$playroom" --headless --scene 3 --autoplay --seconds 900 --seed 2 --data-dir "$d" >"$tmp/count.out" 2>"$tmp/count.err" &
  b=$!
  wait $a || fail "round $round: the feeding game ended with $?"
  wait $b || fail "round $round: the counting game ended with $?"
  grep -qx 'dict \[result, win\]' "$tmp/food.out" || fail "round $round: the feeding game was not won"
  grep -qx 'dict \[result, win\]' "$tmp/count.out" || fail "round $round: the counting game was not won"

  holder="" guest=""
  for g in food count; do
    if [ -s "$tmp/$g.err" ]; then guest=$g; else holder=$g; fi
  done
  [ -n "$holder" ] && [ -n "$guest" ] || fail "round $round: expected one game to hold the folder and one to say it does not save"
  [ "$(wc -l <"$tmp/$guest.err")" = 1 ] || fail "round $round: the $guest game wrote more than one error line"
  grep -q "^store: another Playroom is playing with $d; this one plays without saving$" "$tmp/$guest.err" ||
    fail "round $round: the $guest game did not say why it does not save"

  p=$("$playroom" --print-prefs --data-dir "$d" 2>&1) || fail "round $round: the store does not read back: $p"
  name=Food
  [ "$holder" = count ] && name=Count
  grep -q -P '^Session\tint\t1$' <<<"$p" || fail "round $round: Session is not 1: $p"
  grep -q -P "^GameCounterWin$name\tint\t1$" <<<"$p" || fail "round $round: the $holder game's win was lost: $p"
  [ -z "$(ls "$d" | grep -v '^store\.txt$\|^store\.lock$\|^settings\.txt$')" ] || fail "round $round: left behind: $(ls "$d")"
done

# Once the others have ended, the folder is free again: the next game saves and counts on.
"$playroom" --headless --scene 3 --autoplay --seconds 120 --seed 3 --data-dir "$d" >/dev/null 2>"$tmp/count.err" ||
  fail "the game after them ended with $?"
[ ! -s "$tmp/count.err" ] || fail "the game after them could not save"
p=$("$playroom" --print-prefs --data-dir "$d")
grep -q -P '^Session\tint\t2$' <<<"$p" || fail "the game after them did not count on: $p"
echo "ok two games on one folder: one saves, one says it does not, nothing lost silently"
