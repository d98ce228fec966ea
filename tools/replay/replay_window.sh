#!/usr/bin/env bash
# Records a mission played by its script in a window (offscreen, so no display is needed),
# with the frames taking the wall-clock time they take, then replays the recording headless:
# the physics steps and the state must come out the same whether frames are drawn or not and
# however long they took. Usage: tools/replay/replay_window.sh [MISSION]   (TENFOLD: the binary)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
m=${1:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" prefs set LevelSelected int "$m" --data-dir "$work/data" >/dev/null
script=$(printf '%s/tools/shots/campaign/m%02d_complete.script' "$root" "$m")
SDL_VIDEODRIVER=offscreen "$exe" --scene Level --frames 300 --input "$script" \
    --data-dir "$work/data" --record "$work/w.rec" --log-level error >"$work/play" 2>&1 ||
    { echo "the windowed run failed: $(tail -3 "$work/play")"; exit 1; }
grep -q "^mode window" "$work/w.rec" || { echo "not recorded as a window"; exit 1; }
deltas=$(grep -c '^[0-9]* dt ' "$work/w.rec")
"$exe" --replay "$work/w.rec" --data-dir "$work/data" --log-level error >"$work/out" 2>&1 ||
    { echo "windowed mission $m: $(cat "$work/out")"; exit 1; }
echo "windowed mission $m ($deltas frame deltas): $(cat "$work/out")"
