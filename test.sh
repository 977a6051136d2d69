#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole suite twice: plainly, then
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/check-format.sh
scripts/check-platform-boundary.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  local log=$dir/ctest-output.log
  if ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 --output-log "$log"; then
    return 0
  fi
  # LeakSanitizer's exit-time tracer now and then crashes while the system's
  # graphics threads wind down; a test whose only fault is that crash gets one
  # more run. Any other failure stands.
  local failed tracer_crashes
  failed=$(wc -l <"$dir/Testing/Temporary/LastTestsFailed.log")
  tracer_crashes=$(grep -c "LeakSanitizer has encountered a fatal error" "$log" || true)
  if [[ $failed -gt 0 && $failed -eq $tracer_crashes ]]; then
    echo "Running again the $failed test(s) that failed only by the leak tracer's crash"
    ctest --test-dir "$dir" --output-on-failure --timeout 600 --rerun-failed
  else
    return 1
  fi
}

run_suite build
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DWHIRLCREST_SANITIZE=ON -DWHIRLCREST_BENCHMARKS=OFF

# Readers of untrusted files get a short fuzzing run.
scripts/fuzz.sh 20
