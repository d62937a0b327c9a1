#!/usr/bin/env bash
# A toddler on every scene: mashing with up to five fingers at slow and fast frame rates, then the
# built-in player must still win the game, and a player that gets nine moves in ten wrong must
# win every game too, with the program built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   scripts/soak.sh                           the full soak: build build-asan/, mash every scene 0 to
#                                             15 at every frame rate with every seed, then win every
#                                             game with 90 % wrong moves, and print the totals
#   scripts/soak.sh build DIR                 configure and build the sanitized playroom in DIR
#   scripts/soak.sh scene PLAYROOM N [FPS [SEED]]   soak one scene once with that program
#   scripts/soak.sh mistakes PLAYROOM N       win game N with 90 % wrong moves (after no mashing)
#
# Environment: SOAK_MASH (seconds of mashing per run, default 240), SOAK_SECONDS (length of a run,
# default SOAK_MASH + 300), SOAK_FPS (frame rates, default "10 30 60 144 240": a slow tablet to a
# fast monitor), SOAK_SEEDS (seeds per scene and frame rate, default 2; seed k of scene N is
# 20261222 + 100 k + N), SOAK_JOBS (runs at once, default 8), SOAK_KEEP=DIR keeps each run's output,
# SOAK_RESULTS=DIR keeps each run's result and lets a stopped soak go on where it stopped.
# The defaults make 16 scenes x 5 frame rates x 2 seeds x 240 s = 10.7 hours of mashing.
#
# A run passes when the program ends with 0, writes nothing at all to standard error (no
# sanitizer report, no error line: the game has none it means to write in play), and after
# "trace: mash over" a mini-game scene N is won ("dict [result, win]" in a finish block of that
# game) and the store counts the win. The menu (scene 0) passes when after the mashing some game
# started from it is won. A scene without a game in it yet (a stand-in) is mashed all the same
# and reported as skipped (exit code 77). Each run ends with a line "totals: ..." that the full
# soak adds up.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lsan_suppressions="$here/tests/soak/lsan.supp"

names=(Menu Geometry Clothes Count Windows Applique Room KitchenBath Sizes Fridge Conformity Patches BirdsFishes Bedroom Food Kitchen)

build() {
  local dir=$1
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  # clang where there is one: GCC 12's bounds check misreads a value captured by a lambda that
  # indexes an array of member-function pointers (the rate prompt's stars) and stops the game on
  # a fault that is not there.
  # Without clang, GCC builds it with that one check left out.
  local flags=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    if command -v clang++-14 >/dev/null; then
      export CC=clang-14 CXX=clang++-14
    else
      flags=(-DCMAKE_CXX_FLAGS=-fno-sanitize=bounds)
    fi
  fi
  cmake -S "$here" -B "$dir" "${generator[@]}" "${flags[@]}" -DCMAKE_BUILD_TYPE=Debug -DPLAYROOM_SANITIZE=ON \
    -DPLAYROOM_TESTS=OFF -DPLAYROOM_BENCH=OFF -DPLAYROOM_DESKTOP=OFF >/dev/null
  cmake --build "$dir" --target playroom -j"${SOAK_BUILD_JOBS:-6}"
}

scene() {
  local playroom=$1 n=$2 fps=${3:-60}
  local mash=${SOAK_MASH:-240}
  local seconds=${SOAK_SECONDS:-$((mash + 300))} seed=${4:-${SOAK_SEED:-$((20261222 + n))}}
  local name=${names[$n]}
  local lower
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$name")
  work=$(mktemp -d)  # global: the exit trap removes it
  trap 'rm -rf "$work"' EXIT
  local rc=0
  local started=$SECONDS
  # Leaks are reported at exit; halt_on_error keeps the first report readable.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=0} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$lsan_suppressions:print_suppressions=0} \
    "$playroom" --headless --scene "$n" --mash "$mash" --seconds "$seconds" --fps "$fps" --autoplay --seed "$seed" \
    --data-dir "$work/data" --trace >"$work/out" 2>"$work/err" || rc=$?
  grep -v '^trace: sound ' "$work/out" >"$work/log" || true
  if [ -n "${SOAK_KEEP:-}" ]; then
    mkdir -p "$SOAK_KEEP"
    cp "$work/log" "$SOAK_KEEP/scene$n-$fps-$seed.log"
    cp "$work/err" "$SOAK_KEEP/scene$n-$fps-$seed.err"
  fi
  local what="scene $n ($name) at $fps fps, seed $seed, $mash s mashing in $seconds s"
  local touches
  touches=$(sed -n 's/^trace: mash touches //p' "$work/log" | head -n1)
  local reports
  reports=$(grep -c -E 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:' "$work/err" || true)
  local crashed=0
  if [ "$rc" != 0 ] && [ "$reports" = 0 ]; then crashed=1; fi
  local opened
  opened=$(sed -n '/^trace: mash over$/q;s/^trace: open //p' "$work/log" | wc -l)
  # One line for the full soak to add up, whatever the outcome.
  echo "totals: seconds=$seconds mash=$mash touches=${touches:-0} crashes=$crashed reports=$reports pages=$opened"
  fail() {
    echo "FAIL $what: $1"
    echo "--- standard error:"; head -n 60 "$work/err"
    echo "--- last lines of the log:"; tail -n 30 "$work/log"
    exit 1
  }
  [ "$rc" = 0 ] || fail "the program ended with $rc"
  [ ! -s "$work/err" ] || fail "it wrote to standard error"
  grep -qx 'trace: mash over' "$work/log" || fail "the mashing never ended"

  local pages
  pages=$(sed -n '/^trace: mash over$/q;s/^trace: open //p' "$work/log" | sort | uniq -c | sed 's/^ *//' | paste -sd, -)
  local after
  after=$(sed -n '/^trace: mash over$/,$p' "$work/log")
  local prefs
  prefs=$("$playroom" --print-prefs --data-dir "$work/data" 2>&1) || fail "the store cannot be read back: $prefs"

  # Where the mashing left the game: a stand-in scene has no way out, so nothing can be won after.
  local last
  last=$(awk '/^trace: mash over$/ { exit } /^trace: scene / { scene = $3; at = NR } END { print scene ":" at }' "$work/log")
  if [ "${last%%:*}" != "" ] && [ "${last%%:*}" != 0 ] &&
    ! tail -n +"${last##*:}" "$work/log" | grep -q '^dict level_start\[level_name, '; then
    echo "SKIP $what: the mashing ended in scene ${last%%:*}, which has no game in it yet (a stand-in)"
    exit 77
  fi

  if [ "$n" = 0 ]; then
    if ! grep -q '^dict level_start\[level_name, ' <<<"$after"; then
      echo "SKIP $what: no game started from the menu after the mashing has a game in it yet (stand-ins)"
      exit 77
    fi
    grep -qx 'dict \[result, win\]' <<<"$after" || fail "no game started from the menu was won after the mashing"
  else
    if ! grep -q "^dict level_start\[level_name, $lower\]" "$work/log"; then
      echo "SKIP $what: the scene has no game in it yet (a stand-in); it was mashed without harm"
      exit 77
    fi
    # A finish block starts with its level_name line; its result line follows two lines later.
    awk -v want="dict [level_name, $lower]" '
      /^dict \[level_name, / { current = ($0 == want) }
      /^dict \[result, win\]$/ && current { found = 1 }
      END { exit found ? 0 : 1 }' <<<"$after" || fail "after the mashing, the built-in player did not win $lower"
    grep -q -P "^GameCounterWin$name\tint\t[1-9]" <<<"$prefs" || fail "the store does not count the win"
  fi
  echo "ok $what: ${touches:-0} touch events ($((SECONDS - started)) s; pages opened while mashing: ${pages:-none})"
}

# A player that gets nine moves in ten wrong still wins every game, in the sanitized program.
mistakes() {
  local playroom=$1 n=$2
  local seconds=${SOAK_MISTAKES_SECONDS:-900}
  local name=${names[$n]}
  local lower
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$name")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  local rc=0 started=$SECONDS
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=0} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$lsan_suppressions:print_suppressions=0} \
    "$playroom" --headless --scene "$n" --autoplay --autoplay-mistakes 0.9 --seconds "$seconds" --seed $((20261222 + n)) \
    --data-dir "$work/data" >"$work/out" 2>"$work/err" || rc=$?
  local reports
  reports=$(grep -c -E 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:' "$work/err" || true)
  local crashed=0
  if [ "$rc" != 0 ] && [ "$reports" = 0 ]; then crashed=1; fi
  echo "totals: seconds=$seconds mash=0 touches=0 crashes=$crashed reports=$reports pages=0"
  local what="game $n ($name) with 90 % wrong moves"
  if [ "$rc" != 0 ] || [ -s "$work/err" ]; then
    echo "FAIL $what: the program ended with $rc"; head -n 60 "$work/err"; exit 1
  fi
  if ! grep -q "^dict level_start\[level_name, $lower\]" "$work/out"; then
    echo "SKIP $what: the scene has no game in it yet (a stand-in)"
    exit 77
  fi
  grep -qx 'dict \[result, win\]' "$work/out" || { echo "FAIL $what: not won in $seconds s"; exit 1; }
  local at
  at=$(grep -m1 -A4 -x 'dict \[result, win\]' "$work/out" | sed -n 's/^dict \[time, \(.*\)\]$/\1/p')
  echo "ok $what: won after ${at:-?} s of play ($((SECONDS - started)) s)"
}

all() {
  local dir=$here/build-asan
  build "$dir"
  local playroom=$dir/src/app/playroom
  export SOAK_MASH SOAK_SECONDS SOAK_KEEP
  # SOAK_RESULTS=DIR keeps every run's result there, and a soak started again on the same folder
  # goes on from where the last one stopped: runs already there are not run again.
  local results=${SOAK_RESULTS:-}
  if [ -n "$results" ]; then mkdir -p "$results"; else results=$(mktemp -d); fi
  local runs=()
  for n in $(seq 0 15); do
    for fps in ${SOAK_FPS:-10 30 60 144 240}; do
      for k in $(seq 1 "${SOAK_SEEDS:-2}"); do runs+=("scene $n $fps $((20261222 + 100 * k + n))"); done
    done
  done
  for n in $(seq 1 15); do runs+=("mistakes $n"); done
  local started=$SECONDS
  printf '%s\n' "${runs[@]}" | xargs -P "${SOAK_JOBS:-8}" -L1 bash -c \
    'what=$1; shift; out="$0/$(echo "$what $*" | tr " " _)"; [ -e "$out.txt" ] && exit 0
     bash "'"$0"'" "$what" "'"$playroom"'" "$@" >"$out.txt" 2>&1; echo $? >"$out.rc"' "$results" || true
  # Runs of an earlier start that were still going when this one began end on their own.
  for r in "${runs[@]}"; do
    local out
    out="$results/$(tr " " _ <<<"$r")"
    for _ in $(seq 3600); do [ -e "$out.rc" ] && break; sleep 1; done
    [ -e "$out.rc" ] || { echo "FAIL $r: no result"; echo 1 >"$out.rc"; }
  done
  local failed=0 passed=0 skipped=0
  for f in "$results"/*.rc; do
    grep -v '^totals: ' "${f%.rc}.txt"
    case $(cat "$f") in
      0) passed=$((passed + 1)) ;;
      77) skipped=$((skipped + 1)) ;;
      *) failed=$((failed + 1)) ;;
    esac
  done
  cat "$results"/*.txt | awk -v runs=${#runs[@]} -v passed=$passed -v skipped=$skipped -v failed=$failed -v wall=$((SECONDS - started)) '
    /^totals: / {
      for (i = 2; i <= NF; ++i) { split($i, kv, "="); t[kv[1]] += kv[2] }
    }
    END {
      printf "soak totals: %d runs (%d passed, %d skipped, %d failed) in %d s\n", runs, passed, skipped, failed, wall
      printf "  game time %.1f hours, of it %.1f hours of mashing; %d touch events\n", t["seconds"] / 3600, t["mash"] / 3600, t["touches"]
      printf "  crashes %d, sanitizer reports %d, pages opened while mashing %d\n", t["crashes"], t["reports"], t["pages"]
    }'
  [ -n "${SOAK_RESULTS:-}" ] || rm -rf "$results"
  return $((failed > 0))
}

case ${1:-all} in
  build) build "$2" ;;
  scene) scene "$2" "$3" "${4:-}" "${5:-}" ;;
  mistakes) mistakes "$2" "$3" ;;
  all) all ;;
  *) echo "usage: $0 [build DIR | scene PLAYROOM N [FPS [SEED]] | mistakes PLAYROOM N]" >&2; exit 2 ;;
esac
