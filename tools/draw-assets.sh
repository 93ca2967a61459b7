#!/usr/bin/env bash
# Builds the picture generator and redraws every picture in assets/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target drawassets
QT_QPA_PLATFORM=offscreen "$build/drawassets" assets
