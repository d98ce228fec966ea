#!/usr/bin/env bash
# Renders the mission strip's ten pictures (content/ui/menu/missions/missionNN.png) from the
# gameplay scene itself: each mission's start view, headless and offscreen, without the HUD.
# Run it again whenever the missions change:   tools/shots/mission_pictures.sh
# Size and settle time: PICTURE_SIZE (1024x424, the card's shape), PICTURE_FRAMES (45).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=$root/content/ui/menu/missions
size=${PICTURE_SIZE:-1024x424}
frames=${PICTURE_FRAMES:-45}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen
for n in $(seq 1 10); do
    "$exe" prefs set LevelSelected int "$n" --data-dir "$data" >/dev/null
    file=$(printf '%s/mission%02d.png' "$out" "$n")
    "$exe" --scene Level --frames "$frames" --window-size "$size" --cvar ui.hidden=1 \
        --data-dir "$data" --screenshot "$file" --log-level warning
    echo "$file"
done
