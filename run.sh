#!/usr/bin/env bash
# Builds the program, makes the sample disc and FS98 folder, and starts the menu from the disc.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target veltrane
sample=$root/build/sample
[ -d "$sample/disc" ] || bash tools/make-sample-disc.sh "$sample"
echo "Sample disc: $sample/disc   Sample FS98 folder: $sample/FS98"

cd "$sample/disc"
if [ -n "${DISPLAY:-}" ]; then
    exec "$root/build/veltrane"
fi

echo "No display (\$DISPLAY is unset): starting the menu on a virtual X server."
menu="" wm=""
# Xvfb picks a free display number itself and writes it to the pipe once it takes clients;
# its log notes each busy number it skipped.
exec {numberfd}< <(exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>&1 >/dev/null \
    2>"$sample/xvfb.log")
xvfb=$!
trap 'kill $menu $wm $xvfb 2>/dev/null || true' EXIT INT TERM
if ! read -r number <&"$numberfd"; then
    echo "Xvfb did not start (see $sample/xvfb.log)." >&2
    exit 1
fi
exec {numberfd}<&-
display=:$number
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm=$!
# The menu starts once the window manager has taken over the display.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$root/build/veltrane" &
menu=$!
for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^Veltrane \(c\)' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1
import -display "$display" -window root "$sample/menu.png"
echo "Screenshot of the main menu: $sample/menu.png"
echo "The menu runs on display $display; press Ctrl+C to stop it."
wait $menu
