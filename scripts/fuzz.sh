#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer, for a bounded time: the store file, the
# input script, the settings file, the browser store's escaping and the play history in the store.
#
#   scripts/fuzz.sh [SECONDS]             build build-fuzz/ and run each fuzzer SECONDS (default 600)
#   scripts/fuzz.sh build DIR             build the fuzzers in DIR
#   scripts/fuzz.sh run DIR TARGET S      run one fuzzer (one of the targets below) for S seconds
#
# The seeds in fuzz/corpus/TARGET are read, never written: what the fuzzer finds on the way stays
# in a scratch folder. A crash leaves its input in DIR/crashes/ and fails the run. Without clang
# and its fuzzer runtime (Debian: clang-14, libclang-rt-14-dev) the script says so and ends
# with 77, which ctest counts as skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
targets=(store_parse input_script settings_file web_store_text play_history)

find_clang() {
  for c in clang++-14 clang++; do
    if command -v "$c" >/dev/null; then
      echo "$c"
      return
    fi
  done
}

build() {
  local dir=$1
  local cxx
  cxx=$(find_clang)
  if [ -z "$cxx" ]; then
    echo "SKIP: no clang++ to build the fuzzers with (Debian: apt-get install clang-14 libclang-rt-14-dev)"
    exit 77
  fi
  # Does this clang have its fuzzer runtime?
  local probe
  probe=$(mktemp -d)
  printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$probe/p.cpp"
  if ! "$cxx" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
    rm -rf "$probe"
    echo "SKIP: $cxx has no libFuzzer runtime (Debian: apt-get install libclang-rt-14-dev)"
    exit 77
  fi
  rm -rf "$probe"
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  CXX=$cxx cmake -S "$here/fuzz" -B "$dir" "${generator[@]}" >/dev/null
  cmake --build "$dir" -j"${FUZZ_BUILD_JOBS:-6}"
}

run() {
  local dir=$1 target=$2 seconds=$3
  local fuzzer=$dir/fuzz_$target
  if [ ! -x "$fuzzer" ]; then
    echo "SKIP: $fuzzer was not built"
    exit 77
  fi
  scratch=$(mktemp -d)  # global: the exit trap removes it
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$dir/crashes"
  local rc=0
  "$fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$target-" "$scratch" "$here/fuzz/corpus/$target" >"$scratch/log" 2>&1 || rc=$?
  if [ "$rc" != 0 ]; then
    tail -n 60 "$scratch/log"
    echo "FAIL fuzz_$target (exit $rc); the input is in $dir/crashes/"
    exit 1
  fi
  echo "ok fuzz_$target: $(grep -E '^stat::number_of_executed_units' "$scratch/log" | awk '{print $2}') runs in $seconds s," \
    "$(ls "$scratch" | wc -l) new inputs"
}

case ${1:-} in
  build) build "$2" ;;
  run) run "$2" "$3" "$4" ;;
  "" | [0-9]*)
    seconds=${1:-600}
    (build "$here/build-fuzz")
    for t in "${targets[@]}"; do (run "$here/build-fuzz" "$t" "$seconds"); done
    ;;
  *) echo "usage: $0 [SECONDS | build DIR | run DIR TARGET SECONDS]" >&2; exit 2 ;;
esac
