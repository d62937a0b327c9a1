#!/usr/bin/env bash
# Touch to sound in the window, measured: real pointer presses on a virtual screen, the game's own
# report of when the sound of the frame that handled each press leaves for the speaker.
#
#   scripts/measure-sound.sh [--presses N] [--window WxH] [PLAYROOM]
#
# The window opens in the fridge game on a fresh data folder; xdotool presses and lets go of a
# food on the counter N times (default 30) at uneven moments, and each press answers with the
# pick-up sound in the frame that handles it. With PLAYROOM_REPORT_SOUND=1 the game writes, for
# every frame that handled a press or a release, when that frame's tick ended and when its first
# sample is heard: taken by the device, plus its place in the device's block, plus one block for
# the device to play out the one before it. The figure is from the moment xdotool sends the press
# (its own start-up included, so a little more than the finger's wait) to that sample. The
# system's own sound server comes on top; SDL_AUDIODRIVER (default dummy, a device that pulls in
# real time and plays nowhere) chooses another device.
#
# Prints the median, the 90th percentile and the largest, split into the wait for the frame to
# handle the touch and the way from the frame's end to the speaker. Aim: at most 40 ms.
# Needs xvfb-run and xdotool (Debian packages xvfb and xdotool). PLAYROOM defaults to
# build/src/app/playroom.
set -euo pipefail
presses=30 size=1024x576 playroom=
while [ $# -gt 0 ]; do
  case $1 in
    --presses) presses=$2; shift 2 ;;
    --window) size=$2; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "measure-sound: unknown option $1" >&2; exit 2 ;;
    *) playroom=$1; shift ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
playroom=${playroom:-$root/build/src/app/playroom}
[ -x "$playroom" ] || { echo "measure-sound: no program at $playroom (build it, or name it)" >&2; exit 2; }
[[ $presses =~ ^[1-9][0-9]*$ ]] || { echo "measure-sound: --presses wants a whole number above 0" >&2; exit 2; }
[[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "measure-sound: --window wants WxH, such as 1024x576" >&2; exit 2; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null ||
  { echo "measure-sound: needs xvfb-run and xdotool (apt-get install xvfb xdotool)" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
food=Game/Counter/Spot1

# Where the food is, from the headless runner's dump at the same size: "X Y".
"$playroom" --headless --scene 9 --dump-scene --seconds 2 --seed 7 --size "$size" --data-dir "$tmp/ref" >"$tmp/dump" 2>&1
read -r fx fy < <(awk -v path="$food" '$1 == path {
    match($0, /screen=\(-?[0-9.]+, -?[0-9.]+\)/)
    split(substr($0, RSTART + 8, RLENGTH - 9), p, ", ")
    printf "%d %d\n", p[1] + 0.5, p[2] + 0.5
    exit
  }' "$tmp/dump") || { echo "measure-sound: no $food in the fridge game" >&2; exit 1; }

screen=$(awk -v s="$size" 'BEGIN { split(s, p, "x"); printf "%dx%dx24", (p[1] > 1280 ? p[1] : 1280), (p[2] > 800 ? p[2] : 800) }')
export playroom tmp size fx fy presses
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} PLAYROOM_REPORT_SOUND=1 xvfb-run -a -s "-screen 0 $screen" bash -c '
  set -u
  now() { date +%s.%N; }
  "$playroom" --window "$size" --scene 9 --seed 7 --data-dir "$tmp/data" --trace >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Playroom$" | head -n1)
  [ -n "$wid" ] || { echo "measure-sound: no window appeared" >&2; kill $pid; exit 1; }
  sleep 3
  xdotool mousemove --window "$wid" "$fx" "$fy"
  for i in $(seq "$presses"); do
    now >>"$tmp/sent"; xdotool mousedown 1
    sleep 0.1$((RANDOM % 10))
    now >>"$tmp/sent"; xdotool mouseup 1
    sleep 0.3$((RANDOM % 10))
  done
  sleep 1
  xdotool key --window "$wid" Escape 2>/dev/null
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && kill $pid
  wait $pid || true
'

sed -n 's/^sound: frame done at \([0-9.]*\), heard at \([0-9.]*\)$/\1 \2/p' "$tmp/err" >"$tmp/heard"
[ -s "$tmp/heard" ] || { echo "measure-sound: the game reported no sound times ($(grep -v '^ALSA' "$tmp/err" | tail -n2 | tr '\n' ' '))" >&2; exit 1; }
sounds=$(grep -c '^trace: sound ' "$tmp/out" || true)

# Each report belongs to the last press or release sent before its frame ended.
awk -v sounds="$sounds" -v presses="$presses" '
  NR == FNR { sent[++n] = $1; next }
  {
    t = 0
    for (i = n; i >= 1; --i) if (sent[i] <= $1) { t = sent[i]; break }
    if (t == 0 || $1 - t > 0.2) next
    ++m; wait[m] = ($1 - t) * 1000; total[m] = ($2 - t) * 1000; after[m] = ($2 - $1) * 1000
  }
  function sort(a, k,   i, j, x) { for (i = 2; i <= k; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; --j) a[j + 1] = a[j]; a[j + 1] = x } }
  function at(a, k, q) { return a[int((k - 1) * q + 1.5)] }
  END {
    if (m == 0) { print "measure-sound: no report matched a press" > "/dev/stderr"; exit 1 }
    sort(wait, m); sort(total, m); sort(after, m)
    printf "%d presses and releases measured (%d sounds asked for in %d presses)\n", m, sounds, presses
    printf "touch to frame end   median %5.1f ms, 90%% %5.1f, most %5.1f\n", at(wait, m, 0.5), at(wait, m, 0.9), wait[m]
    printf "frame end to speaker median %5.1f ms, 90%% %5.1f, most %5.1f\n", at(after, m, 0.5), at(after, m, 0.9), after[m]
    printf "touch to sound       median %5.1f ms, 90%% %5.1f, most %5.1f (aim at most 40 ms)\n", at(total, m, 0.5), at(total, m, 0.9), total[m]
  }' "$tmp/sent" "$tmp/heard"
