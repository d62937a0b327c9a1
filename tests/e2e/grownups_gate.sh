#!/usr/bin/env bash
# The grown-ups' side of the menu, end to end through scripted touches:
# - an hour of a toddler mashing from a first start (several seeds) opens no page and never
#   accepts the consent card; a one-second hold does not accept either, a 1.6 s hold does;
# - with settings.txt naming the pages, every outside page opens exactly once after its gate is
#   passed, and never after a wrong year or the gate's close control; the padlock keeps its path.
set -euo pipefail
playroom=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for seed in 1 2 3; do
  "$playroom" --headless --data-dir "$tmp/mash$seed" --seed "$seed" --mash 3600 --seconds 3600 --trace \
    >"$tmp/mash$seed.out" 2>"$tmp/mash$seed.err" || fail "mashing with seed $seed ended with $?"
  if grep -q '^trace: open' "$tmp/mash$seed.out"; then fail "an hour of mashing opened $(grep '^trace: open' "$tmp/mash$seed.out" | head -n1)"; fi
  if "$playroom" --print-prefs --data-dir "$tmp/mash$seed" | grep -q '^IsPrivacyAgree'; then
    fail "an hour of mashing (seed $seed) accepted the policy"
  fi
done

hold() {  # seconds -> whether the hold accepted
  printf '1 hold Privacy/Block/Card/Accept %s\n' "$1" >"$tmp/hold.in"
  rm -rf "$tmp/hold"
  "$playroom" --headless --data-dir "$tmp/hold" --seconds 4 --input "$tmp/hold.in" >/dev/null 2>"$tmp/hold.err" ||
    fail "the hold run ended with $? ($(cat "$tmp/hold.err"))"
  "$playroom" --print-prefs --data-dir "$tmp/hold" | grep -q $'^IsPrivacyAgree\tint\t1$'
}
if hold 1.0; then fail "a one-second hold accepted the policy"; fi
hold 1.6 || fail "a 1.6 s hold did not accept the policy"

# The child has scored once, so the rate prompt is due behind the consent card.
"$playroom" --headless --data-dir "$tmp/pages" --scene 9 --autoplay --seconds 6 >/dev/null 2>&1 ||
  fail "the first play ended with $?"
cat >"$tmp/pages/settings.txt" <<'SETTINGS'
privacy_policy_url = https://toys.example.org/privacy-policy
terms_of_use_url = https://toys.example.org/tou
store_id = org.example.playroom
SETTINGS
pad=ParentControl/Gate/Card/Pad
year() {  # T DIGITS: the digits a quarter of a second apart, from T + 0.5 (the card pops up first)
  local t=$1 digits=$2 i
  for ((i = 0; i < ${#digits}; i++)); do
    awk -v t="$t" -v i="$i" -v k="$pad/Key${digits:$i:1}" 'BEGIN { printf "%.2f tap %s\n", t + 0.5 + i * 0.25, k }'
  done
}
{
  echo "1 tap Privacy/Block/Card/Policy";       year 1 2019      # too young: nothing
  echo "3 tap Privacy/Block/Card/Policy";       echo "3.6 tap ParentControl/Gate/Card/Close"
  echo "5 tap Privacy/Block/Card/Policy";       year 5 1980      # the policy, once
  echo "8 tap Privacy/Block/Card/Terms";        year 8 2031      # a year to come: nothing
  echo "10 tap Privacy/Block/Card/Terms";       year 10 1975     # the terms, once
  echo "13 hold Privacy/Block/Card/Accept 1.8"
  echo "16 tap RatePrompt/RateRoot/Card/Stars/Star5"
  echo "16.5 tap RatePrompt/RateRoot/Card/Rate"; year 16.5 1899  # too early: nothing
  echo "19 tap RatePrompt/RateRoot/Card/Rate";  echo "19.6 tap ParentControl/Gate/Card/Close"
  echo "21 tap RatePrompt/RateRoot/Card/Rate";  year 21 1990     # the store page, once
  echo "24 tap Menu/MenuPanel/StartPage/Parents"; year 24 1987   # the padlock: the grown-ups' corner,
  echo "26.5 tap Corner/Page/Card/Rate"                           # and from there the store page
} >"$tmp/pages.in"
"$playroom" --headless --data-dir "$tmp/pages" --seconds 28 --input "$tmp/pages.in" --trace \
  >"$tmp/pages.out" 2>"$tmp/pages.err" || fail "the pages run ended with $? ($(cat "$tmp/pages.err"))"
opened=$(grep '^trace: open' "$tmp/pages.out" || true)
want="trace: open https://toys.example.org/privacy-policy
trace: open https://toys.example.org/tou
trace: open market://details?id=org.example.playroom
trace: open market://details?id=org.example.playroom"
[ "$opened" = "$want" ] || fail "the pages opened were:
$opened
but should have been:
$want"
echo "grown-ups' gate: ok"
