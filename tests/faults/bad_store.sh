#!/usr/bin/env bash
# A data folder in a bad way, met by the real program: a damaged store, a cut-off store, a store
# that cannot be read, a FIFO, a link to an endless device and a file far too big in the store's
# place, a folder that cannot be written (with a good and with a damaged store in it), a disk that
# is full and a disk that fills up once and is freed again, a folder in the way of the temporary
# file, and a store that is a link.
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
only_error "cannot be used (cannot be read: Permission denied)"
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
# The game's first write goes to store.txt.tmp-PID-1; exec keeps the shell's PID for the game.
play "$d" bash -c 'ln -s /dev/full "$1/store.txt.tmp-$$-1"; shift; exec "$@"' freed "$d"
only_error "No space left on device"
grep -q '^store: writing .* works again$' "$tmp/out" || fail "no line saying that writing works again"
p=$(prefs "$d")
grep -q -P '^Session\tint\t2$' <<<"$p" || fail "the store lost the run written while the disk was full: $p"
grep -q -P '^GameCounterWinGeometry\tint\t2$' <<<"$p" || fail "the store lost a win: $p"
[ -z "$(ls "$d" | grep '\.tmp')" ] || fail "temporary files were left behind: $(ls "$d")"
echo "ok $case"

# ---- not a store at all: a FIFO (reading it would wait for ever), a link to /dev/zero (endless),
# a file of 2 MiB: each is set aside at once with one line, and the game starts afresh
for what in fifo zero big; do
  case=$what
  d=$tmp/$what
  mkdir -p "$d"
  if [ "$what" = fifo ]; then mkfifo "$d/store.txt"; want="not a regular file"; fi
  if [ "$what" = zero ]; then ln -s /dev/zero "$d/store.txt"; want="not a regular file"; fi
  if [ "$what" = big ]; then truncate -s 2M "$d/store.txt"; want="larger than 1024 KiB"; fi
  play "$d" timeout 120
  only_error "$want"
  copy=$(ls -d "$d"/store.txt.bad-* 2>/dev/null | head -n1)
  [ -n "$copy" ] || fail "nothing was set aside"
  if [ "$what" = fifo ]; then [ -p "$copy" ] || fail "the FIFO was not the thing set aside"; fi
  if [ "$what" = zero ]; then [ "$(readlink "$copy")" = /dev/zero ] || fail "the link was not set aside"; fi
  p=$(prefs "$d")
  grep -q -P '^GameCounterWinGeometry\tint\t1$' <<<"$p" || fail "the new store lost the win: $p"
  echo "ok $case"
done

# ---- a damaged store in a folder that cannot be written: nothing can be set aside, so the game
# says so and plays without saving; the damaged file is left exactly as it was
case=damaged-read-only
d=$tmp/damaged-ro
mkdir -p "$d"
head -c 3000 /dev/urandom >"$d/store.txt"
cp "$d/store.txt" "$tmp/garbage"
as_other=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP $case: running as root without setpriv"; exit 77; }
  as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 555 "$d"
play "$d" "${as_other[@]}"
chmod 755 "$d"
only_error "is damaged and could not be set aside (Permission denied); the game plays without saving"
cmp -s "$d/store.txt" "$tmp/garbage" || fail "the damaged store was changed"
[ -z "$(ls "$d" | grep -v '^store.txt$')" ] || fail "something was written into the folder: $(ls "$d")"
echo "ok $case"

# ---- --print-prefs on a damaged store only looks: it says so, ends with 1 and moves nothing
case=print-damaged
rc=0
"$playroom" --print-prefs --data-dir "$d" >"$tmp/out" 2>"$tmp/err" || rc=$?
[ "$rc" = 1 ] || fail "--print-prefs ended with $rc on a damaged store"
only_error "is damaged; it was left as it is"
cmp -s "$d/store.txt" "$tmp/garbage" || fail "the damaged store was changed"
[ -z "$(ls "$d" | grep -v '^store.txt$')" ] || fail "--print-prefs changed the folder: $(ls "$d")"
echo "ok $case"

# ---- a folder where the temporary file goes: it is not in the way
case=tmp-folder
d=$tmp/tmpdir
good_store "$d"
mkdir "$d/store.txt.tmp"
play "$d"
[ ! -s "$tmp/err" ] || fail "wrote to standard error"
p=$(prefs "$d")
grep -q -P '^GameCounterWinGeometry\tint\t2$' <<<"$p" || fail "the second win was not written: $p"
echo "ok $case"

# ---- store.txt is a link: the game writes through it to the file it leads to, and the link stays;
# a link that leads nowhere is left alone, with one line, and the game plays without saving
case=link
d=$tmp/link
good_store "$tmp/kept"
mkdir -p "$d"
ln -s ../kept/store.txt "$d/store.txt"
play "$d"
[ ! -s "$tmp/err" ] || fail "wrote to standard error"
[ -L "$d/store.txt" ] || fail "the link was replaced"
p=$(prefs "$tmp/kept")
grep -q -P '^GameCounterWinGeometry\tint\t2$' <<<"$p" || fail "the win was not written through the link: $p"
case=dangling-link
d=$tmp/dangling
mkdir -p "$d"
ln -s nowhere/store.txt "$d/store.txt"
play "$d"
only_error "is a link that leads nowhere"
[ -L "$d/store.txt" ] && [ ! -e "$d/nowhere" ] || fail "the link was touched"
echo "ok link"
