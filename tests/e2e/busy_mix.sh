#!/usr/bin/env bash
# The busiest moments of the mix, as the real mixer plays them: the patches game opening and
# closing a dozen boxes in one frame, the doors game's win and the whole fanfare. No sample goes
# over the limiter's ceiling (-3 dBFS), and the loudest second stays within 6 LU of normal play
# (the feeding game played by the built-in player, before its win).
set -euo pipefail
playroom=$1
probe=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

ceiling=0.7080  # -3 dBFS, and the last bit of 16-bit rounding
record() {  # scene seconds -> data/scene.wav
    "$playroom" --headless --scene "$1" --autoplay --seconds "$2" --seed 3 --data-dir "$data/store$1" \
        --record-audio "$data/$1.wav" >/dev/null
}
figure() { awk -v k="$1" '$1 == k { print $2 }'; }

record 14 30
normal=$("$probe" "$data/14.wav" 1 12 | figure integrated)
echo "normal play (feeding game, 1-12 s): $normal LUFS"

fail=0
for case in "11 patches boxes and win" "4 doors win" "14 feeding and the whole fanfare"; do
    read -r scene what <<<"$case"
    [ -f "$data/$scene.wav" ] || record "$scene" 30
    out=$("$probe" "$data/$scene.wav")
    peak=$(figure peak <<<"$out")
    loudest=$(figure loudest_second <<<"$out")
    echo "scene $scene ($what): peak $peak, loudest second $loudest LUFS"
    if awk -v p="$peak" -v c="$ceiling" 'BEGIN { exit !(p > c) }'; then
        echo "  FAIL: a sample goes over the ceiling"
        fail=1
    fi
    if awk -v l="$loudest" -v n="$normal" 'BEGIN { exit !(l - n > 6) }'; then
        echo "  FAIL: the loudest second is more than 6 LU above normal play"
        fail=1
    fi
done
exit $fail
