#!/usr/bin/env bash
# How fast the window shows the menu and how much memory the game takes, on a virtual screen.
#
#   scripts/measure-startup.sh [--runs N] [--window WxH] [--tile NAME] [PLAYROOM]
#
# Each run starts the window on a fresh data folder, waits for its first frame of the menu, then
# clicks through the consent card and the start button into a game (NAME, a button of the board:
# Geometry, Clothes, ..., Kitchen; default Geometry) and plays there a few seconds, so that the
# menu's and the game's pictures have all been loaded: pictures are loaded when first shown and
# let go when the scene changes, and every sound is made before the first frame. It prints each
# run, then the median first frame (from the process start) and the median and largest peak memory
# (maximum resident set size, in MiB). Aims: first frame at most 60 ms, peak memory at most 40 MiB.
# scripts/measure.sh measures every scene, processor time per frame and the browser's download too.
# A virtual screen has no graphics device, so the game draws with SDL's software renderer there;
# SDL_RENDER_DRIVER=opengl in the environment measures the OpenGL path instead.
#
# Needs xvfb-run, xdotool and GNU time (Debian packages xvfb, xdotool and time; time is installed
# when it is missing and this runs as root). PLAYROOM defaults to build/src/app/playroom.
set -euo pipefail
runs=5 size=1024x576 tileName=Geometry playroom=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --window) size=$2; shift 2 ;;
    --tile) tileName=$2; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "measure-startup: unknown option $1" >&2; exit 2 ;;
    *) playroom=$1; shift ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
playroom=${playroom:-$root/build/src/app/playroom}
[ -x "$playroom" ] || { echo "measure-startup: no program at $playroom (build it, or name it)" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "measure-startup: --runs wants a whole number above 0" >&2; exit 2; }
[[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "measure-startup: --window wants WxH, such as 1024x576" >&2; exit 2; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null ||
  { echo "measure-startup: needs xvfb-run and xdotool (apt-get install xvfb xdotool)" >&2; exit 2; }
if [ ! -x /usr/bin/time ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get install -y -qq time >/dev/null || { apt-get update -qq && apt-get install -y -qq time >/dev/null; }
  fi
  [ -x /usr/bin/time ] || { echo "measure-startup: needs GNU time (apt-get install time)" >&2; exit 2; }
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
accept=Privacy/Block/Card/Accept
start=Menu/MenuPanel/StartPage/Start
tile=Menu/MenuPanel/GameList/Board/$tileName

# Screen position of an object in the headless runner's dump, in whole pixels: "X Y".
where() {
  awk -v path="$1" '$1 == path {
      match($0, /screen=\(-?[0-9.]+, -?[0-9.]+\)/)
      split(substr($0, RSTART + 8, RLENGTH - 9), p, ", ")
      printf "%d %d\n", p[1] + 0.5, p[2] + 0.5
      exit
    }' "$2"
}
"$playroom" --headless --dump-scene --seconds 1 --seed 7 --size "$size" --data-dir "$tmp/ref1" >"$tmp/page" 2>&1
printf '1 tap %s\n2 tap %s\n' "$accept" "$start" >"$tmp/taps"
"$playroom" --headless --dump-scene --seconds 6 --seed 7 --size "$size" --data-dir "$tmp/ref2" \
  --input "$tmp/taps" >"$tmp/board" 2>&1
read -r ax ay < <(where "$accept" "$tmp/page") || { echo "measure-startup: no $accept on the first page" >&2; exit 1; }
read -r sx sy < <(where "$start" "$tmp/page") || { echo "measure-startup: no $start on the first page" >&2; exit 1; }
read -r tx ty < <(where "$tile" "$tmp/board") || { echo "measure-startup: no $tile on the board" >&2; exit 1; }

# A virtual screen with room for the window.
screen=$(awk -v s="$size" 'BEGIN { split(s, p, "x"); printf "%dx%dx24", (p[1] > 1280 ? p[1] : 1280), (p[2] > 800 ? p[2] : 800) }')
export playroom tmp size ax ay sx sy tx ty runs
xvfb-run -a -s "-screen 0 $screen" bash -c '
  set -u
  press() {
    xdotool mousemove --window "$wid" "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
  }
  for run in $(seq "$runs"); do
    data="$tmp/data$run"
    PLAYROOM_REPORT_STARTUP=1 /usr/bin/time -v -o "$tmp/time$run" \
      "$playroom" --window "$size" --seed 7 --data-dir "$data" --trace >"$tmp/out$run" 2>"$tmp/err$run" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Playroom$" | head -n1)
    if [ -z "$wid" ]; then echo "run $run: no window appeared" >&2; kill $pid; wait $pid; continue; fi
    sleep 1.5
    press $ax $ay
    sleep 1
    press $sx $sy
    sleep 4
    press $tx $ty
    sleep 4
    grep -q "^trace: scene [1-9]" "$tmp/out$run" || echo "run $run: the game did not open from the board" >&2
    xdotool key --window "$wid" Escape 2>/dev/null
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && kill $pid
    wait $pid || true
  done
'

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
firsts=() peaks=()
for run in $(seq "$runs"); do
  ms=$(sed -n 's/^startup: first frame after \([0-9]*\) ms.*/\1/p' "$tmp/err$run" 2>/dev/null | head -n1)
  kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): \([0-9]*\)$/\1/p' "$tmp/time$run" 2>/dev/null)
  scene=$(grep -m1 -o "^trace: scene [1-9][0-9]*$" "$tmp/out$run" 2>/dev/null | cut -d" " -f3 || true)
  if [ -z "$ms" ] || [ -z "$kb" ]; then
    echo "run $run: no figures ($(grep -v "^ALSA" "$tmp/err$run" 2>/dev/null | tail -n2 | tr "\n" " "))"
    continue
  fi
  firsts+=("$ms")
  peaks+=("$kb")
  echo "run $run: first frame after $ms ms, peak memory $(mib "$kb") MiB (the menu and scene ${scene:-?})"
done
[ ${#firsts[@]} -gt 0 ] || { echo "measure-startup: no run gave its figures" >&2; exit 1; }

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
first=$(median "${firsts[@]}")
peak=$(median "${peaks[@]}")
most=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -n1)
printf 'window %s, %d runs: first frame after %s ms (median; aim at most 60 ms)\n' "$size" ${#firsts[@]} "$first"
echo "peak memory $(mib "$peak") MiB (median), $(mib "$most") MiB at most (aim at most 40 MiB)"
