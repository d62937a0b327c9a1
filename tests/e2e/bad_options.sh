#!/usr/bin/env bash
# Wrong options and wrong input lines stop the real program with exit code 2 and a message that
# names the option or the line.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expect2() {  # expect2 WORDS-IN-MESSAGE ARGS...
  local want=$1
  shift
  local rc=0
  "$playroom" "$@" >"$tmp/out" 2>"$tmp/err" || rc=$?
  [ "$rc" = 2 ] || fail "'$*' ended with $rc, not 2"
  grep -qF -- "$want" "$tmp/err" || fail "'$*' did not say '$want': $(cat "$tmp/err")"
}

expect2 "--fps" --headless --fps 0 --data-dir "$tmp/d"
expect2 "--seconds" --headless --seconds abc --data-dir "$tmp/d"
expect2 "--size" --headless --size 10 --data-dir "$tmp/d"
expect2 "--scene" --headless --scene 99 --data-dir "$tmp/d"
expect2 "--screenshot" --headless --screenshot x.png --data-dir "$tmp/d"
expect2 "--nonsense" --headless --nonsense

printf '0.5 tap Nowhere\n1 wiggle\n' >"$tmp/bad.txt"
expect2 "bad.txt:2: unknown command 'wiggle'" --headless --seconds 2 --input "$tmp/bad.txt" --data-dir "$tmp/d"
printf '# a tap on nothing\n0.5 tap No/Such/Object\n' >"$tmp/gone.txt"
expect2 "gone.txt:2: no object No/Such/Object" --headless --seconds 2 --input "$tmp/gone.txt" --data-dir "$tmp/d"
expect2 "--input" --headless --input "$tmp/absent.txt" --data-dir "$tmp/d"

"$playroom" --help >/dev/null || fail "--help ended with $?"
echo "bad options: ok"
