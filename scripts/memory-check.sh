#!/usr/bin/env bash
# Runs the game without a display for 3,000 frames (100 s at 30 fps) with
# shadows and HDR on, samples its resident memory every 5 s, and fails when
# it grew by more than 4 MB from the sample 20 s in (start-up done) to the
# last one. Too long for the test suite; run it by hand after changing the
# frame's drawing:
#   scripts/memory-check.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy WHIRLCREST_HOME="$home" WHIRLCREST_DATA="$build/bin/data" \
  WHIRLCREST_SHADOWS=1 WHIRLCREST_HDR=1 "$build/bin/whirlcrest" -quitafterframe 3000 -noerrormsgboxes \
  >"$home/log" 2>&1 &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && samples+=("$rss")
  sleep 5
done
if ! wait "$pid"; then
  echo "whirlcrest failed:"; cat "$home/log"; exit 1
fi
echo "resident memory every 5 s (kB): ${samples[*]}"
if [ ${#samples[@]} -lt 6 ]; then
  echo "the run was too short to judge"; exit 1
fi
growth=$((samples[-1] - samples[4]))
echo "growth after start-up: $growth kB"
[ "$growth" -le 4096 ]
