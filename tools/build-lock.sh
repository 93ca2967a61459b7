# shellcheck shell=bash
# Sourced by run.sh and test.sh from the checkout's root: one build at a time in a checkout.
# lock_build takes build/.lock on descriptor $build_lock and keeps it until unlock_build or
# the script's end; a second build started meanwhile waits for it. Commands that may leave
# processes behind run with {build_lock}>&-, so that these don't keep the lock.
lock_build() {
    mkdir -p build
    exec {build_lock}>>build/.lock
    if ! flock -n "$build_lock"; then
        echo "Waiting for another build in this checkout to finish..."
        flock "$build_lock"
    fi
}

unlock_build() {
    exec {build_lock}>&-
}
