#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need, when missing: with
# apt-get as root, through sudo otherwise.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev xvfb xauth xdotool x11-utils openbox
          imagemagick fonts-liberation2 util-linux mount)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root (apt-get install ${missing[*]}), or install sudo." >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
