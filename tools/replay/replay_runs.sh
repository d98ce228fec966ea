#!/usr/bin/env bash
# Records a campaign mission played by its script (tools/shots/campaign/), then checks the
# recording: two replays both match it, a replay on content with one soldier number changed
# stops at a named step and object, and a recording cut short is refused with file:line.
# Usage: tools/replay/replay_runs.sh MISSION   (TENFOLD names the binary)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
m=${1:?mission number}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "mission $m: $*"; exit 1; }

"$exe" prefs set LevelSelected int "$m" --data-dir "$work/data" >/dev/null
script=$(printf '%s/tools/shots/campaign/m%02d_complete.script' "$root" "$m")
"$exe" --headless --scene Level --seconds 12 --input "$script" --data-dir "$work/data" \
    --record "$work/m.rec" --log-level error || fail "the recorded run failed"

for pass in 1 2; do
    "$exe" --replay "$work/m.rec" --data-dir "$work/data" --log-level error >"$work/out$pass" 2>&1 ||
        fail "replay $pass differs: $(cat "$work/out$pass")"
    grep -q "replay matches" "$work/out$pass" || fail "replay $pass: $(cat "$work/out$pass")"
done
cmp -s "$work/out1" "$work/out2" || fail "the two replays' summaries differ"

# A tuning value changed: the patrol walk speed of every soldier.
cp -r "$root/content" "$work/content"
sed -i 's/"type": "PathFollow", "speed": 1.6/"type": "PathFollow", "speed": 1.65/' \
    "$work/content/templates/Soldier.json"
"$exe" --replay "$work/m.rec" --content "$work/content" --data-dir "$work/data" \
    --log-level error >"$work/tuned" 2>&1
code=$?
[ $code = 1 ] || fail "a tuned replay exited $code: $(cat "$work/tuned")"
grep -Eq "replay differs at physics step [0-9]+ \(frame [0-9]+\): first differing object 'Level_$m/" \
    "$work/tuned" || fail "a tuned replay said: $(cat "$work/tuned")"

# Cut short: refused with the file and line, exit 2, nothing played.
head -c 4000 "$work/m.rec" >"$work/cut.rec"
"$exe" --replay "$work/cut.rec" --data-dir "$work/data" --log-level error >"$work/cut" 2>&1
code=$?
[ $code = 2 ] || fail "a cut recording exited $code"
grep -Eq "cut.rec:[0-9]+: the recording stops before its closing 'end' line" "$work/cut" ||
    fail "a cut recording said: $(cat "$work/cut")"

echo "mission $m: $(cat "$work/out1"); tuned: $(cat "$work/tuned")"
