#!/usr/bin/env bash
# Starts the game in a window when there is a display, headless otherwise (and says so).
set -euo pipefail
exe=$1; shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "play: no display found; running the game headless for 5 seconds instead."
echo "play: on a desktop, run 'make play' from a graphical session to get a window."
exec "$exe" --headless --seconds 5 "$@"
