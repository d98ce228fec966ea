#!/usr/bin/env bash
# Records the autoplay bot playing one mission (the earlier ones unlocked by its setup, which
# the recording keeps as saved-value events), then replays the recording: it must match,
# whether the bot won or not (its own tests judge its play).
# Usage: tools/replay/replay_autoplay.sh MISSION [SEED]   (TENFOLD names the binary)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
m=${1:?mission number}
seed=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless --autoplay --missions "$m" --difficulty 0 --seed "$seed" \
    --data-dir "$work/data" --record "$work/bot.rec" --log-level error >"$work/play" 2>&1
grep -q "^end " "$work/bot.rec" || { echo "autoplay mission $m: no whole recording"; exit 1; }
"$exe" --replay "$work/bot.rec" --log-level error >"$work/out" 2>&1 ||
    { echo "autoplay mission $m: $(cat "$work/out")"; exit 1; }
echo "autoplay mission $m, seed $seed: $(tail -1 "$work/play"); $(cat "$work/out")"
