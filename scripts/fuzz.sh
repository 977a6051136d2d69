#!/usr/bin/env bash
# Builds each fuzz target with clang's libFuzzer and runs it briefly.
# Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
out=build-fuzz
mkdir -p "$out"

# name | entry point | sources it needs | seed corpus folder (may be empty) | dictionary
targets=(
  "xfile|platform/xfile/fuzz/XFileFuzz.cpp|platform/xfile/XFile*.cpp platform/os/Files.cpp|platform/xfile/tests/data|platform/xfile/fuzz/xfile.dict"
  "wave|platform/audio/fuzz/WaveFileFuzz.cpp|platform/audio/WaveFile.cpp||platform/audio/fuzz/wave.dict"
)

for entry in "${targets[@]}"; do
  IFS='|' read -r name main sources corpus dict <<<"$entry"
  # shellcheck disable=SC2086
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. "$main" $sources -lfmt -o "$out/$name"
  work="$out/$name-corpus"
  mkdir -p "$work"
  if [ -n "$corpus" ]; then
    cp "$corpus"/* "$work"/ 2>/dev/null || true
  fi
  dict_flag=()
  [ -n "$dict" ] && dict_flag=(-dict="$dict")
  "$out/$name" -max_total_time="$seconds" "${dict_flag[@]}" "$work" 2>&1 | tail -n 3
done
