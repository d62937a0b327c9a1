#!/usr/bin/env bash
# The real program on wrong input: empty, negative, huge, non-numeric and unknown values of the
# options and of the lines of an input script, and input files that are no scripts at all. Each
# one stops the run before anything is played, with exit code 2 and one line on standard error
# that names the option or the file and line, in plain printable text.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# check WHAT WANT ARGS...: the run must stop with 2 and say WANT.
check() {
  local what=$1 want=$2
  shift 2
  local rc=0
  "$playroom" "$@" >"$tmp/out" 2>"$tmp/err" || rc=$?
  local problem=""
  if [ "$rc" != 2 ]; then
    problem="ended with $rc, not 2"
  elif [ "$(wc -l <"$tmp/err")" != 1 ]; then
    problem="wrote $(wc -l <"$tmp/err") lines to standard error, not one"
  elif ! grep -qF -- "$want" "$tmp/err"; then
    problem="did not say '$want'"
  elif LC_ALL=C grep -q '[^[:print:]]' "$tmp/err"; then
    problem="wrote bytes that are not printable text"
  elif [ -s "$tmp/out" ]; then
    problem="played before it stopped"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $what: $problem: $(head -c 300 "$tmp/err" | cat -v)"
    failures=$((failures + 1))
  fi
}

h=(--headless --data-dir "$tmp/data")

# ---- options
check "empty scene" "--scene: '' is not a scene number" "${h[@]}" --scene ""
check "empty seconds" "--seconds" "${h[@]}" --seconds ""
check "empty size" "--size" "${h[@]}" --size ""
check "empty data folder" "--data-dir: needs a folder" --headless --data-dir ""
check "negative seconds" "--seconds" "${h[@]}" --seconds -1
check "negative fps" "--fps" "${h[@]}" --fps -30
check "negative mash" "--mash" "${h[@]}" --mash -5
check "negative seed" "--seed" "${h[@]}" --seed -1
check "huge seconds" "--seconds" "${h[@]}" --seconds 1e300
check "huge size" "--size" "${h[@]}" --size 99999x99999
check "huge seed" "--seed" "${h[@]}" --seed 99999999999999999999
check "huge fps" "--fps" "${h[@]}" --fps 1e999
check "words for a number" "--fps: 'fast' is not a number" "${h[@]}" --fps fast
check "a scene by name" "--scene" "${h[@]}" --scene menu
check "one scene too many" "there is no scene 16" "${h[@]}" --scene 16
check "unknown short option" "unknown option '-x'" "${h[@]}" -x
check "an option with a value it does not take" "--autoplay: takes no value" "${h[@]}" --autoplay=yes
check "the last option without its value" "--seed: needs a value" "${h[@]}" --seed

# ---- input scripts: the line that is wrong is named
script() {  # script NAME TEXT: writes a script file and prints its path
  printf '%b' "$2" >"$tmp/$1"
  echo "$tmp/$1"
}
check "empty command" "a.txt:2: a time but no command" "${h[@]}" --input "$(script a.txt '0.5 tap Services\n1\n')"
check "negative time" "b.txt:1: the time -1" "${h[@]}" --input "$(script b.txt '-1 tap Services\n')"
check "huge time" "c.txt:1: the time 1e9" "${h[@]}" --input "$(script c.txt '1e9 tap Services\n')"
check "huge drag time" "d.txt:1: the drag time must be above 0 and at most 60" "${h[@]}" \
  --input "$(script d.txt '1 drag Services Services 3600\n')"
check "huge position" "e.txt:1: the position -1e7 0 is far off the screen" "${h[@]}" \
  --input "$(script e.txt '1 touch began -1e7 0\n')"
check "words for a time" "f.txt:1: the time 'soon'" "${h[@]}" --input "$(script f.txt 'soon tap Services\n')"
check "unknown command" "g.txt:3: unknown command 'poke'" "${h[@]}" \
  --input "$(script g.txt '# comment\n\n1 poke Services\n')"
check "unknown phase" "h.txt:1: unknown phase 'Began'" "${h[@]}" --input "$(script h.txt '1 touch Began 5 5\n')"
check "control bytes" "i.txt:1: unknown command '\\x1b[2J" "${h[@]}" --input "$(script i.txt '1 \033[2J\033]0;x\007 A\n')"
check "a byte-order mark" "j.txt:1: the time '\\xef\\xbb\\xbf0.5'" "${h[@]}" --input "$(script j.txt '\357\273\2770.5 tap A\n')"
long=$(printf 'w%.0s' $(seq 5000))
check "a very long word" "k.txt:1: unknown command 'www" "${h[@]}" --input "$(script k.txt "1 $long A\n")"
[ "$(wc -c <"$tmp/err")" -lt 300 ] || { echo "FAIL a very long word: the message is $(wc -c <"$tmp/err") bytes long"; failures=$((failures + 1)); }
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 256) }' >"$tmp/noise.bin"
check "random bytes" "noise.bin:" "${h[@]}" --input "$tmp/noise.bin"
mkdir -p "$tmp/folder"
check "a folder" "--input $tmp/folder: cannot be read" "${h[@]}" --input "$tmp/folder"

# ---- pictures that could never be written: said at the start, not when the picture is due
check "a picture into a missing folder" "--screenshot $tmp/none/shot.png: cannot be written" \
  "${h[@]}" --seconds 60 --screenshot "$tmp/none/shot.png@50"
check "a picture onto a folder" "--screenshot $tmp/folder: is a folder" "${h[@]}" --seconds 60 --screenshot "$tmp/folder@50"

[ "$failures" = 0 ] || exit 1
echo "bad input: ok"
