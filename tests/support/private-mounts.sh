#!/usr/bin/env bash
# Runs a command in a mount namespace of its own, with VELTRANE_PRIVATE_MOUNTS=1 in its
# environment: private-mounts.sh COMMAND [ARGUMENT...]
# Root gets the mount namespace directly; anyone else gets it inside a new user namespace, as
# that namespace's root, where the kernel allows one. Where neither can be made, the command
# runs as it is, without the variable, so that what needs the namespace can skip.
set -euo pipefail
if ((EUID == 0)); then
    enter=(unshare --mount --propagation private)
else
    enter=(unshare --user --map-root-user --mount --propagation private)
fi
if "${enter[@]}" true 2>/dev/null; then
    exec "${enter[@]}" env VELTRANE_PRIVATE_MOUNTS=1 "$@"
fi
echo "private-mounts.sh: no mount namespace of its own here (${enter[*]} failed)" >&2
exec "$@"
