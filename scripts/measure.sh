#!/usr/bin/env bash
# Measures Playroom as a parent's tablet would feel it, in one run, and prints the figures:
#   - first frame: from the process start to the menu's first frame in the window (median);
#   - peak memory (largest resident set) of the menu, of each game played by the built-in player,
#     and of the menu starting the games one after another;
#   - processor time per frame of the whole process while the built-in player plays, and while
#     nobody touches the screen (menu and a game);
#   - the browser's first visit, in bytes over the wire (scripts/web-size.sh, when the web build
#     is there: bash scripts/build-web.sh).
# The window runs on a virtual screen at 1920x1080 (no graphics device: SDL's software renderer).
# Aims: first frame at most 60 ms, peak memory at most 40 MiB everywhere, next to no processor
# time while nothing is touched, at most 1 ms per frame in play, first visit at most 1 MiB.
#
#   scripts/measure.sh [--runs N] [--seconds S] [--scenes "0 1 2 ..."] [--no-web] [PLAYROOM]
#
# Needs xvfb-run and GNU time (Debian packages xvfb and time).
set -euo pipefail
runs=5 seconds=12 scenes="$(seq -s ' ' 1 15)" web=1 playroom=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --scenes) scenes=$2; shift 2 ;;
    --no-web) web=0; shift ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "measure: unknown option $1" >&2; exit 2 ;;
    *) playroom=$1; shift ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
playroom=${playroom:-$root/build/src/app/playroom}
[ -x "$playroom" ] || { echo "measure: no program at $playroom (build it, or name it)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "measure: needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
if [ ! -x /usr/bin/time ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get install -y -qq time >/dev/null || { apt-get update -qq && apt-get install -y -qq time >/dev/null; }
  fi
  [ -x /usr/bin/time ] || { echo "measure: needs GNU time (apt-get install time)" >&2; exit 2; }
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export playroom tmp

# One window run: NAME SECONDS ARGS... -> $tmp/NAME.err (the window's reports), $tmp/NAME.time.
# The window is asked to close (SIGTERM, which SDL turns into a close) after SECONDS.
run() {
  local name=$1 secs=$2
  shift 2
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    name=$1 secs=$2; shift 2
    PLAYROOM_REPORT_STARTUP=1 /usr/bin/time -v -o "$tmp/$name.time" \
      "$playroom" --window 1920x1080 --seed 7 --data-dir "$tmp/data-$name" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" &
    pid=$!
    sleep "$secs"
    # GNU time waits for the game: the game itself (its one child) is asked to close.
    for child in $(pgrep -P $pid); do kill -TERM "$child" 2>/dev/null; done
    wait $pid 2>/dev/null || true' bash "$name" "$secs" "$@"
}
first_ms() { sed -n 's/^startup: first frame after \([0-9]*\) ms.*/\1/p' "$tmp/$1.err" | head -n1; }
peak_kb() { sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): \([0-9]*\)$/\1/p' "$tmp/$1.time"; }
per_frame() { sed -n 's/^frames: \([0-9]*\) run, \([0-9]*\) shown, \([0-9.]*\) ms.*/\3 \1 \2/p' "$tmp/$1.err"; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Playroom, measured ($playroom; window 1920x1080 on a virtual screen)"

firsts=()
for i in $(seq "$runs"); do
  run "start$i" 3
  ms=$(first_ms "start$i")
  [ -n "$ms" ] && firsts+=("$ms")
done
if [ ${#firsts[@]} -gt 0 ]; then
  echo "first frame: $(median "${firsts[@]}") ms (median of ${#firsts[@]}: ${firsts[*]}; aim at most 60 ms)"
else
  echo "first frame: no run reported it"
fi

# Nobody touching: the menu at its first start (the consent card over the drifting sky) and a game
# once its pieces have come in.
run idle-menu 10
run idle-game 10 --scene 1
for name in idle-menu idle-game; do
  read -r ms frames shown < <(per_frame $name) || true
  echo "idle, ${name#idle-}: ${ms:-?} ms of processor time per frame (${shown:-?} of ${frames:-?} frames shown), peak $(mib "$(peak_kb $name)") MiB"
done

worst=0 sum=0 count=0
echo "in play (the built-in player, $seconds s each):"
for s in $scenes; do
  run "scene$s" "$seconds" --scene "$s" --autoplay
  kb=$(peak_kb "scene$s")
  read -r ms frames shown < <(per_frame "scene$s") || true
  printf '  scene %2d: peak %5s MiB, %s ms per frame (%s of %s frames shown)\n' "$s" "$(mib "$kb")" "${ms:-?}" "${shown:-?}" "${frames:-?}"
  [ "$kb" -gt "$worst" ] && worst=$kb
  if [ -n "${ms:-}" ]; then sum=$(awk -v a="$sum" -v b="$ms" 'BEGIN { print a + b }'); count=$((count + 1)); fi
done
run menu-games $((seconds * 3)) --autoplay
kb=$(peak_kb menu-games)
[ "$kb" -gt "$worst" ] && worst=$kb
read -r ms frames shown < <(per_frame menu-games) || true
echo "  the menu starting games one after another: peak $(mib "$kb") MiB, ${ms:-?} ms per frame"
[ "$count" -gt 0 ] && echo "in play: $(awk -v a="$sum" -v n="$count" 'BEGIN { printf "%.3f", a / n }') ms of processor time per frame on average (aim at most 1 ms)"
echo "peak memory: $(mib "$worst") MiB at most (aim at most 40 MiB)"

if [ "$web" = 1 ]; then
  if [ -f "$root/build-web/site/index.html" ]; then
    bash "$root/scripts/web-size.sh" "$root/build-web/site" | sed 's/^/  /' | sed 's/^  web first visit/web first visit/'
  else
    echo "web first visit: no web build (bash scripts/build-web.sh), not measured"
  fi
fi
