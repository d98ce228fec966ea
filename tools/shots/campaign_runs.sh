#!/usr/bin/env bash
# Plays every campaign mission headless to success and to failure with the scripts of
# tools/shots/campaign/ and prints each run's outcome (the mission end's "outcome" in the dump).
# Failures are played on the hardest difficulty row, but for the escape lines of missions 3, 5
# and 8 on the easiest (see tools/scenegen/campaign/scripts.py). Usage: tools/shots/campaign_runs.sh [MISSION...]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
missions=${*:-1 2 3 4 5 6 7 8 9 10}
status=0
for m in $missions; do
    for run in complete fail; do
        data=$(mktemp -d)
        "$exe" prefs set LevelSelected int "$m" --data-dir "$data" >/dev/null
        if [ "$run" = fail ] && [ "$m" != 3 ] && [ "$m" != 5 ] && [ "$m" != 8 ]; then
            "$exe" prefs set DifficultyLevel int 2 --data-dir "$data" >/dev/null
        fi
        seconds=30; [ "$run" = fail ] && seconds=90
        script=$(printf '%s/tools/shots/campaign/m%02d_%s.script' "$root" "$m" "$run")
        if [ ! -f "$script" ]; then
            echo "mission $m $run: no script (MISMATCH)"
            status=1
            rm -rf "$data"
            continue
        fi
        "$exe" --headless --scene Level --seconds "$seconds" --input "$script" --data-dir "$data" \
            --dump "$data/dump.json" --log-level error >"$data/log.txt" 2>&1
        outcome=$(python3 -c "
import json, sys
d = json.load(open(sys.argv[1]))
for o in d['objects']:
    for c in o.get('components', []):
        if c['type'] == 'GameOverAndCompleteHandler': print(c['fields'].get('outcome') or 'none')
" "$data/dump.json" 2>/dev/null)
        want=complete; [ "$run" = fail ] && want=failed
        mark=ok; [ "$outcome" = "$want" ] || { mark=MISMATCH; status=1; }
        echo "mission $m $run: ${outcome:-no dump} ($mark)"
        rm -rf "$data"
    done
done
exit $status
