#!/usr/bin/env bash
# Writes the tank and target-marking screenshots into the folder given (default: build/shots),
# headless, from a fresh save folder: a tank's main gun firing (side view), the burning wreck a
# rocket leaves, the red cursor over a soldier with its bar, and the auto-target lock's marker.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # name scene frames WeaponSelectedIndex AutoTarget
    "$exe" prefs set WeaponSelectedIndex int "$4" --data-dir "$data" >/dev/null
    "$exe" prefs set AutoTarget int "$5" --data-dir "$data" >/dev/null
    local script=()
    [ -f "$root/tools/shots/$1.script" ] && script=(--input "$root/tools/shots/$1.script")
    "$exe" --scene "$root/tools/shots/$2.json" --frames "$3" "${script[@]}" \
        --data-dir "$data" --screenshot "$out/$1.png"
}
shoot tank_fire tank_firing_scene 350 0 0
shoot tank_wreck tank_scene 290 7 0
shoot red_cursor lock_scene 80 0 0
shoot target_lock lock_scene 80 0 1
