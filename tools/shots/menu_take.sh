#!/usr/bin/env bash
# Writes the menu screenshots (main menu, the mission strip on an unlocked and on a locked
# mission, the weapon screen, the helmet and armour panel) at 1280x720 and 2400x1080 into the
# folder given (default: build/shots), headless and offscreen, each from a fresh save folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen
shoot() {  # name PanelNumber frames script size [KEY=VALUE...]
    local name=$1 panel=$2 frames=$3 script=$4 size=$5
    shift 5
    local data
    data=$(mktemp -d)
    "$exe" prefs set PanelNumber int "$panel" --data-dir "$data" >/dev/null
    for kv in "$@"; do "$exe" prefs set "${kv%%=*}" int "${kv#*=}" --data-dir "$data" >/dev/null; done
    local input=()
    [ -n "$script" ] && input=(--input "$root/tools/shots/$script")
    "$exe" --scene MainMenu --frames "$frames" "${input[@]}" --window-size "$size" \
        --data-dir "$data" --screenshot "$out/$name-$size.png" --log-level warning
    rm -rf "$data"
}
for size in 1280x720 2400x1080; do
    shoot menu_main 1 60 "" "$size"
    shoot menu_strip_unlocked 4 240 "" "$size" Level1Completed=1 Level2Completed=1
    shoot menu_strip_locked 1 150 menu_strip_locked.script "$size"
    shoot menu_weapons 4 150 menu_weapons.script "$size" Coins=50
    shoot menu_helmet 1 90 menu_helmet.script "$size"
done
ls "$out"/menu_*
