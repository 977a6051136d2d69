#!/usr/bin/env bash
# Installs what the game needs, builds it, and starts it in a window.
# Extra arguments go to the game (for example: ./play.sh -windowed -width 1280 -height 720).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != "offscreen" ]; then
  echo "play.sh: the game opens a window and needs a display (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
  echo "play.sh: on a machine without one, try: SDL_VIDEODRIVER=offscreen ./play.sh -quitafterframe 60" >&2
  exit 1
fi

scripts/build-game.sh build-play
exec build-play/bin/whirlcrest "$@"
