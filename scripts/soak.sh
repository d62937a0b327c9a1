#!/usr/bin/env bash
# A toddler on every scene: an hour of mashing with up to five fingers, then the built-in
# player must still win the game, with the program built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   scripts/soak.sh                       build build-asan/ and soak scenes 0 to 15 side by side
#   scripts/soak.sh build DIR             configure and build the sanitized playroom in DIR
#   scripts/soak.sh scene PLAYROOM N      soak one scene with that program (what ctest runs)
#
# Environment: SOAK_MASH (seconds of mashing, default 3600), SOAK_SECONDS (length of the run,
# default 4200), SOAK_SEED (default 20261222 + N), SOAK_JOBS (scenes at once, default 8),
# SOAK_KEEP=DIR keeps each scene's output there.
#
# A scene passes when the program ends with 0, writes nothing at all to standard error (no
# sanitizer report, no error line: the game has none it means to write in play), and after
# "trace: mash over" a mini-game scene N is won ("dict [result, win]" in a finish block of that
# game) and the store counts the win. The menu (scene 0) passes when after the mashing some game
# started from it is won. A scene without a game in it yet (a stand-in) is mashed all the same
# and reported as skipped (exit code 77).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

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
  local playroom=$1 n=$2
  local mash=${SOAK_MASH:-3600} seconds=${SOAK_SECONDS:-4200} seed=${SOAK_SEED:-$((20261222 + n))}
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
    "$playroom" --headless --scene "$n" --mash "$mash" --seconds "$seconds" --autoplay --seed "$seed" \
    --data-dir "$work/data" --trace >"$work/out" 2>"$work/err" || rc=$?
  grep -v '^trace: sound ' "$work/out" >"$work/log" || true
  if [ -n "${SOAK_KEEP:-}" ]; then
    mkdir -p "$SOAK_KEEP"
    cp "$work/log" "$SOAK_KEEP/scene$n.log"
    cp "$work/err" "$SOAK_KEEP/scene$n.err"
  fi
  local what="scene $n ($name), seed $seed, $mash s mashing in $seconds s"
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
  echo "ok $what ($((SECONDS - started)) s; pages opened while mashing: ${pages:-none})"
}

all() {
  local dir=$here/build-asan
  build "$dir"
  local playroom=$dir/src/app/playroom
  export SOAK_MASH SOAK_SECONDS SOAK_KEEP
  local results
  results=$(mktemp -d)
  seq 0 15 | xargs -P "${SOAK_JOBS:-8}" -I{} bash -c \
    'bash "$0" scene "$1" {} >"$2/{}.txt" 2>&1; echo $? >"$2/{}.rc"' "$0" "$playroom" "$results" || true
  local failed=0
  for n in $(seq 0 15); do
    cat "$results/$n.txt"
    case $(cat "$results/$n.rc") in
      0 | 77) ;;
      *) failed=1 ;;
    esac
  done
  rm -rf "$results"
  return $failed
}

case ${1:-all} in
  build) build "$2" ;;
  scene) scene "$2" "$3" ;;
  all) all ;;
  *) echo "usage: $0 [build DIR | scene PLAYROOM N]" >&2; exit 2 ;;
esac
