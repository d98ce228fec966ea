#!/usr/bin/env bash
# Writes the proving-ground screenshots (standing, aiming over a half cover, at the end of a
# full cover, firing the rifle, the sniper scope, a rocket blast, and each gun at rest, aimed
# and aimed from a crouch) into the folder given (default: build/shots), headless, from a fresh
# save folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${TENFOLD:-$root/build/dev/app/tenfold}
out=${1:-$root/build/shots}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # name frames [WeaponSelectedIndex]
    "$exe" prefs set WeaponSelectedIndex int "${3:-0}" --data-dir "$data" >/dev/null
    "$exe" --scene Proving --frames "$2" --input "$root/tools/shots/$1.script" \
        --data-dir "$data" --screenshot "$out/$1.png"
}
shoot standing 120
shoot half_cover_aim 300
shoot full_cover_end 480
shoot rifle_fire 423 2     # muzzle flash and shells in the air
shoot sniper_scope 163 6   # the scope view
shoot rocket_blast 338 7   # a rocket's blast in the range
# Each gun in the soldier's hands: at rest, aimed, aimed from a crouch (the machine gun is carried
# alone with no shop choice; the others are carried second).
for gun in pistol:3 shotgun:4 rifle:2 sniper:6 launcher:7 mg:0; do
    shoot gun_stand 100 "${gun#*:}" && mv "$out/gun_stand.png" "$out/${gun%%:*}_stand.png"
    shoot gun_aim 260 "${gun#*:}" && mv "$out/gun_aim.png" "$out/${gun%%:*}_aim.png"
    shoot gun_crouch_aim 260 "${gun#*:}" && mv "$out/gun_crouch_aim.png" "$out/${gun%%:*}_crouch_aim.png"
done
