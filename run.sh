#!/usr/bin/env bash
# Builds the program, makes the sample disc and FS98 folder, and starts the menu from the disc.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
# shellcheck source=tools/build-lock.sh
. tools/build-lock.sh
lock_build
bash tools/deps.sh {build_lock}>&-
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target veltrane
sample=$root/build/sample
# A sample disc cut off while it was being made is made again.
if [ ! -f "$sample/.complete" ]; then
    bash tools/make-sample-disc.sh "$sample"
    touch "$sample/.complete"
fi
unlock_build
echo "Sample disc: $sample/disc   Sample FS98 folder: $sample/FS98"

cd "$sample/disc"
if [ -n "${DISPLAY:-}" ]; then
    exec "$root/build/veltrane"
fi

echo "No display (\$DISPLAY is unset): starting the menu on a virtual X server."
menu="" wm="" xvfb="" pause=""
# Ends what it started and waits for it, so that none of it outlives the script ($! is one
# started just before a signal came, whose id was not yet kept).
stop() {
    # shellcheck disable=SC2206 # split so that the empty ones drop out
    local started=($menu $wm $xvfb $pause ${!:-})
    ((${#started[@]})) || return 0
    kill "${started[@]}" 2>/dev/null || true
    wait "${started[@]}" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# Xvfb picks a free display number itself and writes it to the pipe once it takes clients;
# its log notes each busy number it skipped.
exec {numberfd}< <(exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>&1 >/dev/null \
    2>"$sample/xvfb.log")
xvfb=$!
if ! read -r number <&"$numberfd"; then
    echo "Xvfb did not start (see $sample/xvfb.log)." >&2
    exit 1
fi
exec {numberfd}<&-
display=:$number
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm=$!
# The menu starts once the window manager has taken over the display, and only while the
# display is there.
for _ in $(seq 50); do
    kill -0 "$xvfb" 2>/dev/null || break
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "The virtual X server has ended (see $sample/xvfb.log)." >&2
    exit 1
fi
"$root/build/veltrane" &
menu=$!
for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^Veltrane \(c\)' >/dev/null 2>&1 && break
    if ! kill -0 "$menu" 2>/dev/null; then
        echo "The menu ended before its window showed." >&2
        exit 1
    fi
    sleep 0.1
done
# In the background, so that a signal ends the script at once.
sleep 1 &
pause=$!
wait $pause
import -display "$display" -window root "$sample/menu.png"
echo "Screenshot of the main menu: $sample/menu.png"
echo "The menu runs on display $display; press Ctrl+C to stop it."
wait $menu
