#!/usr/bin/env bash
# Writes the Skirmish screenshots (a patrol in view, a firefight, a takedown from behind and one
# from a soldier's side) into the folder given (default: build/shots), headless, from a fresh
# save folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # name scene frames
    "$exe" --scene "$2" --frames "$3" --input "$root/tools/shots/$1.script" \
        --data-dir "$data" --screenshot "$out/$1.png"
}
shoot skirmish_patrol Skirmish 150
shoot skirmish_firefight Skirmish 700
shoot skirmish_takedown "$root/tools/shots/takedown_scene.json" 345
shoot skirmish_takedown_side "$root/tools/shots/takedown_side_scene.json" 345
