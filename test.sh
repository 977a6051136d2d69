#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole suite twice: plainly (then
# clang-tidy over the same build), then under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the file readers. Warnings are
# errors in the two suites' builds; each phase says how long it took.
set -euo pipefail
cd "$(dirname "$0")"

# Runs one phase of the command: phase <name> <command...>
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - start)) s"
}

phase "setup" scripts/install-deps.sh
phase "format check" scripts/check-format.sh
phase "platform boundary check" scripts/check-platform-boundary.sh
phase "layer check" scripts/check-layers.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHIRLCREST_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_suite() {
  local name=$1 dir=$2
  shift 2
  phase "$name build" build "$dir" "$@"
  phase "$name suite" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 -LE sweep
}

run_suite plain build
# The autopilot rides every Campaign level, one case a level; the plain
# build alone registers them.
phase "sweep" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900 -L sweep
phase "clang-tidy" scripts/check-tidy.sh build "$jobs"
# LeakSanitizer's exit-time tracer crashes when it stops a GL driver thread
# mid-flight: drawing on the calling thread alone and no shader-cache writer
# thread keep it deterministic.
LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitizer build-asan -DWHIRLCREST_SANITIZE=ON -DWHIRLCREST_BENCHMARKS=OFF

# Every reader of files a player or a download can supply gets a short
# fuzzing run (wc_add_fuzz_target); a crash, a sanitizer report or a leak
# fails it.
fuzz() {
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DWHIRLCREST_FUZZ=ON -DWHIRLCREST_FUZZ_SECONDS=20 -DWHIRLCREST_BENCHMARKS=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_targets
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
}
phase "fuzzing" fuzz
