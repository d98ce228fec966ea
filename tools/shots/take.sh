#!/usr/bin/env bash
# Writes the proving-ground screenshots (standing, aiming over a half cover, at the end of a
# full cover) into the folder given (default: build/shots), headless, from a fresh save folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # name frames
    "$exe" --scene Proving --frames "$2" --input "$root/tools/shots/$1.script" \
        --data-dir "$data" --screenshot "$out/$1.png"
}
shoot standing 120
shoot half_cover_aim 300
shoot full_cover_end 480
