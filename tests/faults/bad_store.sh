#!/usr/bin/env bash
# A data folder in a bad way, met by the real program: a damaged store, a cut-off store, a store
# that cannot be read, a folder that cannot be written, a disk that is full and a disk that fills
# up once and is freed again.
# Each time the game says so in one error line, keeps a copy of a bad file, never harms a good
# one, and still plays: the built-in player wins the presents game and goes back to the menu.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
chmod 755 "$tmp"  # another user runs the game in the read-only case
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL $case: $*"
  echo "--- standard error:"; cat "$tmp/err" 2>/dev/null | head -n 20
  echo "--- last lines of the log:"; grep -v '^trace: sound' "$tmp/out" 2>/dev/null | tail -n 20
  exit 1
}

# play DIR [PREFIX...]: four minutes of play from the presents game on; output in $tmp/out and
# $tmp/err.
play() {
  local dir=$1
  shift
  # Standard output and error go through pipes, which a file-size limit does not touch.
  { { "$@" "$playroom" --headless --scene 1 --autoplay --seconds 240 --seed 7 --trace --data-dir "$dir" \
      && echo 0 >"$tmp/rc" || echo $? >"$tmp/rc"; } 2>&1 1>&3 3>&- | cat >"$tmp/err"; } 3>&1 | cat >"$tmp/out"
  [ "$(cat "$tmp/rc")" = 0 ] || fail "the program ended with $(cat "$tmp/rc")"
  grep -qx 'dict level_start\[level_name, geometry\]' "$tmp/out" || fail "the presents game did not start"
  grep -qx 'dict \[result, win\]' "$tmp/out" || fail "the presents game was not won"
  grep -qx 'trace: scene 0' "$tmp/out" || fail "the menu did not come back after the win"
}

# The one error line the case expects, and nothing else on standard error.
only_error() {
  local want=$1
  [ "$(wc -l <"$tmp/err")" = 1 ] || fail "expected exactly one error line"
  grep -q -- "$want" "$tmp/err" || fail "the error line does not say '$want'"
}

prefs() {
  "$playroom" --print-prefs --data-dir "$1" 2>"$tmp/prefs.err" || fail "--print-prefs ended with $?"
  [ ! -s "$tmp/prefs.err" ] || fail "the store does not read back cleanly: $(cat "$tmp/prefs.err")"
}

# A folder with the store of one earlier play in it.
good_store() {
  local dir=$1
  mkdir -p "$dir"
  play "$dir"
  [ ! -s "$tmp/err" ] || fail "a plain first play wrote to standard error"
  [ -f "$dir/store.txt" ] || fail "a plain first play left no store"
}

# ---- damaged: random bytes where the store should be
case=damaged
d=$tmp/damaged
mkdir -p "$d"
head -c 3000 /dev/urandom >"$d/store.txt"
cp "$d/store.txt" "$tmp/garbage"
play "$d"
only_error "is damaged"
copy=$(ls "$d"/store.txt.bad-* 2>/dev/null | head -n1)
[ -n "$copy" ] || fail "no copy of the damaged file was kept"
cmp -s "$copy" "$tmp/garbage" || fail "the kept copy is not the damaged file"
p=$(prefs "$d")
grep -q -P '^Session\tint\t1$' <<<"$p" || fail "the new store does not count this run"
grep -q -P '^GameCounterWinGeometry\tint\t1$' <<<"$p" || fail "the new store lost the win: $p"
echo "ok $case"

# ---- truncated: a good store cut off half-way, as by a power cut on a careless writer
case=truncated
d=$tmp/truncated
good_store "$d"
size=$(stat -c %s "$d/store.txt")
truncate -s $((size / 2)) "$d/store.txt"
cp "$d/store.txt" "$tmp/cut"
play "$d"
only_error "is damaged"
copy=$(ls "$d"/store.txt.bad-* 2>/dev/null | head -n1)
[ -n "$copy" ] && cmp -s "$copy" "$tmp/cut" || fail "the cut-off file was not kept as it was"
p=$(prefs "$d")
grep -q -P '^Session\tint\t1$' <<<"$p" || fail "the new store does not count this run: $p"
echo "ok $case"

# ---- unreadable: a good store the game may not read (left behind by another user, say) is set
# aside whole, not written over
case=unreadable
d=$tmp/unreadable
good_store "$d"
cp "$d/store.txt" "$tmp/before"
as_other=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP $case: running as root without setpriv"; exit 77; }
  as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$d"  # the folder is the player's, the store in it is not
fi
chmod 000 "$d/store.txt"
play "$d" "${as_other[@]}"
only_error "is damaged"
copy=$(ls "$d"/store.txt.bad-* 2>/dev/null | head -n1)
[ -n "$copy" ] || fail "the unreadable store was not set aside"
chmod 644 "$copy"
cmp -s "$copy" "$tmp/before" || fail "the store that was set aside is not the one that was there"
echo "ok $case"

# ---- read-only: the folder cannot be written; the good store in it must stay as it was
case=read-only
d=$tmp/readonly
good_store "$d"
cp "$d/store.txt" "$tmp/before"
as_other=()
if [ "$(id -u)" = 0 ]; then
  # The superuser writes anywhere: play as nobody, for whom the folder is read-only.
  command -v setpriv >/dev/null || { echo "SKIP $case: running as root without setpriv"; exit 77; }
  as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 555 "$d"
play "$d" "${as_other[@]}"
chmod 755 "$d"
only_error "could not write"
cmp -s "$d/store.txt" "$tmp/before" || fail "the good store was changed"
[ ! -e "$d/store.txt.tmp" ] || fail "a half-written file was left behind"
prefs "$d" >/dev/null
echo "ok $case"

# ---- full disk: every write fails (a file-size limit of 0 makes each write fail as a full disk
# would: the file is made, no byte goes in)
case=full
d=$tmp/full
good_store "$d"
cp "$d/store.txt" "$tmp/before"
play "$d" bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' full
only_error "could not write"
cmp -s "$d/store.txt" "$tmp/before" || fail "the good store was changed"
[ ! -e "$d/store.txt.tmp" ] || fail "a half-written file was left behind"
prefs "$d" >/dev/null
echo "ok $case"

# ---- full once, then freed: the first write goes to a device that is always full; after that
# the space is back, and the store must catch up with everything that happened meanwhile
case=full-then-freed
d=$tmp/freed
good_store "$d"
ln -s /dev/full "$d/store.txt.tmp"
play "$d"
only_error "No space left on device"
grep -q '^store: writing .* works again$' "$tmp/out" || fail "no line saying that writing works again"
p=$(prefs "$d")
grep -q -P '^Session\tint\t2$' <<<"$p" || fail "the store lost the run written while the disk was full: $p"
grep -q -P '^GameCounterWinGeometry\tint\t2$' <<<"$p" || fail "the store lost a win: $p"
echo "ok $case"
