#!/usr/bin/env bash
# An autoplay run's console is the bot's table: warnings and errors only, unless --log-level
# asks for more. The game's info lines go to the log file, which outlives the run's throwaway
# data folder. Usage: tests/app/autoplay_console.sh   (TENFOLD names the binary)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "autoplay console: $*"; exit 1; }
play() { XDG_STATE_HOME="$work/state" "$exe" --headless --autoplay --missions 1 --difficulty 0 "$@"; }

play >"$work/out" 2>"$work/err"
grep -q "^mission  1 " "$work/out" || fail "no table line for mission 1: $(head -3 "$work/out")"
grep -q "^summary: " "$work/out" || fail "no summary line"
if grep -E "^(info|debug) " "$work/out" "$work/err"; then fail "the game's own lines on the console"; fi
if grep "nothing to build" "$work/err"; then fail "a navigation warning for a scene with no ground"; fi
log="$work/state/Tenfold/OperationTenfold/tenfold.log"
grep -q "info app: autoplay: mission 1 try 1 started" "$log" 2>/dev/null ||
    fail "the log file $log lacks the run's info lines"

play --log-level info >"$work/out" 2>"$work/err"
grep -q "^info app: autoplay: mission 1 try 1 started" "$work/err" ||
    fail "--log-level info shows no info lines on the console"
echo "autoplay console: the table alone, the info lines in the log"
