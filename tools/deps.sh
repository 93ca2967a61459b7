#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev xvfb xauth xdotool x11-utils openbox
          imagemagick fonts-liberation2 util-linux)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
