#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and play.
# Does nothing when everything is already present.
set -euo pipefail

packages=(g++ make cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev liblz4-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  xdotool imagemagick  # playing in a window under Xvfb: driving it and capturing it
  clang libclang-rt-14-dev)  # the fuzz targets (make fuzz)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "bootstrap: need root or sudo to install packages" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
