#!/usr/bin/env bash
# Writes the front end's screenshots into the folder given (default: build/shots): the menu's
# settings page, the mission loading cover mid-load, mission 1 paused, and its complete panel.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots}
mkdir -p "$out"
shoot() {  # name scene script frames prefs...
    local name=$1 scene=$2 script=$3 frames=$4
    shift 4
    data=$(mktemp -d)
    while [ $# -gt 0 ]; do "$exe" prefs set "$1" int "$2" --data-dir "$data" >/dev/null; shift 2; done
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$exe" --scene "$scene" --frames "$frames" \
        --input "$root/tools/shots/$script.script" --data-dir "$data" --screenshot "$out/$name.png"
    rm -rf "$data"
}
shoot menu_settings MainMenu menu_settings 60 PanelNumber 1
shoot menu_deploying MainMenu menu_deploy "${DEPLOY_FRAME:-66}" PanelNumber 4 FirstTime 1
shoot level_pause Level level_pause 90 LevelSelected 1
shoot level_complete Level level_complete 150 LevelSelected 1
