#!/usr/bin/env bash
# The soak run's program in a mount namespace of its own (entered through
# tests/support/private-mounts.sh): makes the tmpfs and the sample, makes every other file
# system read-only, then becomes the program: soak-namespace.sh TMPFS_FOLDER SOURCE_DIR VELTRANE
set -euo pipefail
if [ "${VELTRANE_PRIVATE_MOUNTS:-}" != 1 ]; then
    echo "soak: no mount namespace of its own" >&2
    exit 3
fi
soak=$1 src=$2 bin=$3
mount -t tmpfs -o size=64m,mode=700 veltrane-soak "$soak"
bash "$src/tools/make-sample-disc.sh" "$soak" >"$soak/sample.log" 2>&1
mkdir -m 700 "$soak/runtime" "$soak/nopath"

# Each mount point whose topmost mount is writable, with the flags of that mount.
writable() {
    findmnt -rn -o TARGET,VFS-OPTIONS | awk '{ flags[$1] = $2 }
        END { for (t in flags) if (flags[t] ~ /(^|,)rw(,|$)/) print t, flags[t] }'
}

# A user namespace keeps the nosuid, nodev, noexec and atime flags of the mounts it inherits
# locked: the remount repeats them.
while read -r target flags; do
    case "$target" in
    "$soak" | /dev/pts | /dev/shm) ;;
    *) mount -o "remount,bind,${flags/rw/ro}" "$target" ;;
    esac
done < <(writable)
left=$(writable | cut -d' ' -f1 | grep -vx -e "$soak" -e /dev/pts -e /dev/shm || true)
if [ -n "$left" ]; then
    echo "soak: still writable: $left" >&2
    exit 3
fi
cd "$soak/disc"
exec env -u WAYLAND_DISPLAY PATH="$soak/nopath" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$soak/runtime" "$bin"
