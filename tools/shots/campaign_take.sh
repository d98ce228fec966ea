#!/usr/bin/env bash
# Writes two screenshots of each campaign mission into the folder given (default:
# build/shots/campaign): its start view just after the briefing (campaign_N_start.png) and a
# fight a few seconds in, the player walking up and firing (campaign_N_fight.png).
# Usage: tools/shots/campaign_take.sh [FOLDER] [MISSION...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots/campaign}
shift || true
missions=${*:-1 2 3 4 5 6 7 8 9 10}
mkdir -p "$out"
for m in $missions; do
    data=$(mktemp -d)
    "$exe" prefs set LevelSelected int "$m" --data-dir "$data" >/dev/null
    script="$data/skip.script"
    : >"$script"
    for i in 1 2 3 4; do
        echo "0.$i call Level_$m/Briefing/BriefingCanvas/BriefingPanel DialogueHandling.NextButton" >>"$script"
    done
    "$exe" --scene Level --frames 90 --input "$script" --data-dir "$data" \
        --screenshot "$out/campaign_${m}_start.png" --log-level error
    cat "$script" - >"$data/fight.script" <<'SCRIPT'
1.0 axis Vertical 1
4.0 axis Vertical 0
4.2 mouse down 1
4.6 mouse down 0
6.0 mouse up 0
SCRIPT
    "$exe" --scene Level --frames 360 --input "$data/fight.script" --data-dir "$data" \
        --screenshot "$out/campaign_${m}_fight.png" --log-level error
    rm -rf "$data"
done
