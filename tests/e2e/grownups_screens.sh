#!/usr/bin/env bash
# Pictures of every grown-ups' screen in every language at every screen shape, for a person to
# look at: the consent card (and its ring filling), the gate, the game's own policy and terms, the
# rate prompt and the grown-ups' corner. The shapes are those of a phone sideways, a tablet either way
# and a desktop, drawn at half their pixels (a phone held upright shows the turn-the-device picture
# instead of the menu). Also checks that each picture was written.
#
#   grownups_screens.sh PLAYROOM PNG_PROBE OUT_DIR
set -euo pipefail
playroom=$1 probe=$2 out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$out"

# The child has scored once: the rate prompt waits behind the consent card.
"$playroom" --headless --data-dir "$tmp/first" --scene 9 --autoplay --seconds 6 >/dev/null 2>&1 ||
  fail "the first play ended with $?"
pad=ParentControl/Gate/Card/Pad
cat >"$tmp/in" <<EOF2
2 hold Privacy/Block/Card/Accept 1.0
3.2 tap Privacy/Block/Card/Policy
4.2 tap $pad/Key1
4.4 tap $pad/Key9
4.6 tap $pad/Key8
4.8 tap $pad/Key0
6 tap Privacy/PolicyPage/Card/Close
6.5 tap Privacy/Block/Card/Terms
7 tap $pad/Key1
7.2 tap $pad/Key9
7.4 tap $pad/Key8
7.6 tap $pad/Key0
9 tap Privacy/TermsPage/Card/Close
9.5 hold Privacy/Block/Card/Accept 1.8
12.5 tap RatePrompt/RateRoot/Card/Close
13 tap Menu/MenuPanel/StartPage/Parents
13.6 tap $pad/Key1
13.8 tap $pad/Key9
14.0 tap $pad/Key8
14.2 tap $pad/Key0
EOF2
shots=(consent@1.2 ring@2.8 gate@4.0 policy@5.5 terms@8.6 rate@12.2 corner@15)
count=0
for lang in en de fr es pt it ru tr zh-Hans ja; do
  for size in 1170x540 1024x768 768x1024 960x540; do
    dir="$tmp/$lang-$size"
    cp -r "$tmp/first" "$dir"
    args=()
    for s in "${shots[@]}"; do args+=(--screenshot "$out/${s%@*}-$lang-$size.png@${s#*@}"); done
    "$playroom" --headless --data-dir "$dir" --lang "$lang" --size "$size" --seconds 15.5 --input "$tmp/in" \
      "${args[@]}" >/dev/null 2>"$tmp/err" || fail "$lang $size ended with $? ($(cat "$tmp/err"))"
    for s in "${shots[@]}"; do
      "$probe" "$out/${s%@*}-$lang-$size.png" >/dev/null || fail "no picture ${s%@*}-$lang-$size.png"
      count=$((count + 1))
    done
  done
done
echo "grown-ups' screens: $count pictures in $out"
