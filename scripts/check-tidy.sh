#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of a build's compile
# database, in parallel; any finding fails.
# Usage: scripts/check-tidy.sh <build folder> [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/check-tidy.sh <build folder> [jobs]}
jobs=${2:-$(nproc)}
# Without -Werror from the build's flags, so that .clang-tidy alone says which
# compiler warnings count.
run-clang-tidy -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-error \
  "^$PWD/(platform|engine|game|main|tools|bench|cmake)/.*\.cpp$" \
  > "$build/clang-tidy.log" 2>&1 || {
  grep -E "(error|warning):" "$build/clang-tidy.log" | sort -u
  echo "clang-tidy found the above; the whole output is in $build/clang-tidy.log" >&2
  exit 1
}
