#!/usr/bin/env bash
# Measures Playroom as a parent's tablet would feel it, in one run, and prints the figures:
#   - first frame: from the process start to the menu's first frame on screen in the window
#     (median over the runs), as wall time and as the processor time the game took for it (which
#     another busy program on the machine changes far less), for a usual start (consent given)
#     and for the very first start (the consent card, with its words);
#   - peak memory (largest resident set) of the menu, of each game played by the built-in player,
#     and of the menu starting the games one after another;
#   - processor time per frame of the whole process while the built-in player plays, and while
#     nobody touches the screen (the menu, the first start's consent card, a game), counted from the
#     moment the sounds are made (they are made just after the first frame), idle from a few seconds
#     later, and idle also as processor time a second, since a quiet window sleeps through frames;
#   - the browser's first visit, in bytes over the wire (scripts/web-size.sh: a real Chromium
#     through a counting server), when the web build is there (bash scripts/build-web.sh).
# The window runs on a virtual screen at 1920x1080 (no graphics device: SDL's software renderer).
# Aims: first frame at most 60 ms, peak memory at most 40 MiB everywhere, next to no processor
# time while nothing is touched, at most 1 ms per frame in play, first visit at most 1 MiB.
# About six minutes with the defaults.
#
#   scripts/measure.sh [--runs N] [--seconds S] [--scenes "1 2 ..."] [--no-web] [PLAYROOM]
#
# Needs xvfb-run and GNU time (Debian packages xvfb and time).
set -euo pipefail
runs=9 seconds=12 scenes="$(seq -s ' ' 1 15)" web=1 playroom=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --scenes) scenes=$2; shift 2 ;;
    --no-web) web=0; shift ;;
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "measure: unknown option $1" >&2; exit 2 ;;
    *) playroom=$1; shift ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "measure: --runs wants a whole number above 0" >&2; exit 2; }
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

# A store with the consent given and nothing else: the menu as it opens on every start but the first.
agreed_store() {  # DIR: a fresh data folder holding only that consent
  mkdir -p "$1"
  printf 'playroom-store 1\ni\tIsPrivacyAgree\t1\n' >"$1/store.txt"
  # The store's last line: the count and the CRC-32 of the rest (gzip's trailer carries it).
  printf 'end\t1\t%s\n' "$(gzip -c <"$1/store.txt" | tail -c8 | head -c4 | od -An -tx4 | tr -d ' ')" >>"$1/store.txt"
}

# One window run on the virtual screen: NAME SECONDS DATA ARGS... -> $tmp/NAME.err (the window's
# reports), $tmp/NAME.time. SECONDS 0: the game closes itself after its first frame; otherwise it
# is asked to close (SIGTERM, which SDL turns into a close) after SECONDS.
run() {
  local name=$1 secs=$2 data=$3
  shift 3
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    name=$1 secs=$2 data=$3; shift 3
    report=1; [ "$secs" = 0 ] && report=exit
    PLAYROOM_REPORT_STARTUP=$report /usr/bin/time -v -o "$tmp/$name.time" \
      "$playroom" --window 1920x1080 --seed 7 --data-dir "$data" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" &
    pid=$!
    if [ "$secs" != 0 ]; then
      sleep "$secs"
      # GNU time waits for the game: the game itself (its one child) is asked to close.
      for child in $(pgrep -P $pid); do kill -TERM "$child" 2>/dev/null; done
    fi
    wait $pid 2>/dev/null || true' bash "$name" "$secs" "$data" "$@"
}
first_ms() { sed -n 's/^startup: first frame after \([0-9]*\) ms, \([0-9]*\) ms of processor time.*/\1 \2/p' "$tmp/$1.err" | head -n1; }
peak_kb() { sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): \([0-9]*\)$/\1/p' "$tmp/$1.time"; }
# Frames counted once the sounds were made (the whole run where that line is missing); with
# "settled", from a few seconds later, when the work that follows the first frame is done (the idle
# runs: what a window left alone keeps costing).
per_frame() {
  local line=
  [ "${2:-}" = settled ] && line=$(sed -n 's/^frames once settled: \([0-9]*\) run, \([0-9]*\) shown, \([0-9.]*\) ms[^,]*, \([0-9.]*\) ms a second.*/\3 \1 \2 \4/p' "$tmp/$1.err")
  [ -n "$line" ] && { echo "$line"; return; }
  line=$(sed -n 's/^frames once the sounds were made: \([0-9]*\) run, \([0-9]*\) shown, \([0-9.]*\) ms[^,]*, \([0-9.]*\) ms a second.*/\3 \1 \2 \4/p' "$tmp/$1.err")
  [ -n "$line" ] || line=$(sed -n 's/^frames: \([0-9]*\) run, \([0-9]*\) shown, \([0-9.]*\) ms[^,]*, \([0-9.]*\) ms a second.*/\3 \1 \2 \4/p' "$tmp/$1.err")
  echo "$line"
}
mib() { awk -v k="${1:-0}" 'BEGIN { printf "%.1f", k / 1024 }'; }
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Playroom, measured ($playroom; window 1920x1080 on a virtual screen; load average $(cut -d' ' -f1-3 /proc/loadavg))"

first_frame() {  # LABEL STORE(agreed|fresh)
  local label=$1 kind=$2 walls=() cpus=() i
  for i in $(seq "$runs"); do
    rm -rf "$tmp/start"
    [ "$kind" = agreed ] && agreed_store "$tmp/start"
    run "start-$kind-$i" 0 "$tmp/start"
    read -r wall cpu < <(first_ms "start-$kind-$i") || true
    [ -n "${wall:-}" ] && walls+=("$wall") && cpus+=("$cpu")
  done
  if [ ${#walls[@]} -gt 0 ]; then
    echo "first frame, $label: $(median "${walls[@]}") ms, $(median "${cpus[@]}") ms of processor time" \
      "(medians of ${#walls[@]}; wall ${walls[*]}; aim at most 60 ms)"
  else
    echo "first frame, $label: no run reported it"
  fi
}
first_frame "menu (consent given)" agreed
first_frame "very first start (consent card)" fresh

worst=0
note_peak() { [ "${1:-0}" -gt "$worst" ] && worst=$1; return 0; }

# Nobody touching: the menu (its clouds drift, its start button breathes), the first start's
# consent card over it, and a game once its pieces have come in.
rm -rf "$tmp/idle-menu"; agreed_store "$tmp/idle-menu"
run idle-menu 10 "$tmp/idle-menu"
run idle-consent 10 "$tmp/idle-consent"
rm -rf "$tmp/idle-game"; agreed_store "$tmp/idle-game"
run idle-game 10 "$tmp/idle-game" --scene 1
for name in idle-menu idle-consent idle-game; do
  read -r ms frames shown second < <(per_frame $name settled) || true
  kb=$(peak_kb $name)
  note_peak "$kb"
  echo "idle, ${name#idle-}: ${second:-?} ms of processor time a second, ${ms:-?} ms per frame (${shown:-?} of ${frames:-?} frames shown), peak $(mib "$kb") MiB"
done

sum=0 count=0
echo "in play (the built-in player, $seconds s each):"
for s in $scenes; do
  rm -rf "$tmp/scene$s"; agreed_store "$tmp/scene$s"
  run "scene$s" "$seconds" "$tmp/scene$s" --scene "$s" --autoplay
  kb=$(peak_kb "scene$s")
  note_peak "$kb"
  read -r ms frames shown _ < <(per_frame "scene$s") || true
  printf '  scene %2d: peak %5s MiB, %s ms per frame (%s of %s frames shown)\n' "$s" "$(mib "$kb")" "${ms:-?}" "${shown:-?}" "${frames:-?}"
  if [ -n "${ms:-}" ]; then sum=$(awk -v a="$sum" -v b="$ms" 'BEGIN { print a + b }'); count=$((count + 1)); fi
done
rm -rf "$tmp/menu-games"; agreed_store "$tmp/menu-games"
run menu-games $((seconds * 3)) "$tmp/menu-games" --autoplay
kb=$(peak_kb menu-games)
note_peak "$kb"
read -r ms frames shown _ < <(per_frame menu-games) || true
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
