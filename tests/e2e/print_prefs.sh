#!/usr/bin/env bash
# --print-prefs: nothing for an empty folder; after a run, sorted KEY<TAB>TYPE<TAB>VALUE lines.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/empty"
out=$("$playroom" --headless --print-prefs --data-dir "$tmp/empty") || fail "exit code $? on an empty folder"
[ -z "$out" ] || fail "an empty folder printed: $out"
[ -z "$(ls -A "$tmp/empty")" ] || fail "--print-prefs wrote into the folder"
out=$("$playroom" --print-prefs --data-dir "$tmp/missing") || fail "exit code $? on a folder that does not exist"
[ -z "$out" ] || fail "a missing folder printed: $out"

"$playroom" --headless --seconds 3 --seed 1 --data-dir "$tmp/data" >/dev/null || fail "the run ended with $?"
"$playroom" --headless --print-prefs --data-dir "$tmp/data" >"$tmp/prefs" || fail "exit code $? after a run"
if [ -s "$tmp/prefs" ]; then
  if grep -Pvq '^[^\t]+\t(int|float|string|bool)\t[^\t]*$' "$tmp/prefs"; then
    fail "a line is not KEY<TAB>TYPE<TAB>VALUE: $(grep -Pv '^[^\t]+\t(int|float|string|bool)\t[^\t]*$' "$tmp/prefs" | head -n1)"
  fi
  LC_ALL=C sort -c "$tmp/prefs" || fail "the keys are not sorted"
fi
echo "print prefs: ok ($(wc -l <"$tmp/prefs") keys after a run)"
