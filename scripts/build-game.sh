#!/usr/bin/env bash
# Builds the game as a player gets it from ./play.sh: no tests, no benchmarks,
# warnings not errors, and the whole data set the game reads laid out beside it.
# Usage: scripts/build-game.sh <build folder> [extra CMake options...]
set -euo pipefail
build=${1:?usage: build-game.sh <build folder> [CMake options...]}
shift
cmake -S "$(dirname "$0")/.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHIRLCREST_BENCHMARKS=OFF \
  -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target whirlcrest
