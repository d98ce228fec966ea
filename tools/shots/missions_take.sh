#!/usr/bin/env bash
# Writes the mission test ground's screenshots (a briefing line, the objectives panel just after
# the major's tick, the complete panel with its reward, the failed panel after the runners
# crossed the border) into the folder given (default: build/shots), from a fresh save folder
# with mission 7 chosen, so the completion is saved and paid.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots}
mkdir -p "$out"
shoot() {  # name script frames
    data=$(mktemp -d)
    "$exe" prefs set LevelSelected int 7 --data-dir "$data" >/dev/null
    "$exe" --scene Missions --frames "$3" --input "$root/tools/shots/$2.script" \
        --data-dir "$data" --screenshot "$out/$1.png"
    rm -rf "$data"
}
shoot missions_briefing missions_briefing 150
shoot missions_objectives missions_complete 290
shoot missions_complete missions_complete 540
shoot missions_failed missions_fail 720
