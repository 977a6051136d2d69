#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole suite twice: plainly, then
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/check-format.sh
scripts/check-platform-boundary.sh
scripts/check-layers.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

run_suite build
# LeakSanitizer's exit-time tracer crashes when it stops llvmpipe's rasterizer
# threads mid-flight; drawing on the calling thread alone keeps it deterministic.
LP_NUM_THREADS=0 \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DWHIRLCREST_SANITIZE=ON -DWHIRLCREST_BENCHMARKS=OFF

# Readers of untrusted files get a short fuzzing run.
scripts/fuzz.sh 20
