#!/usr/bin/env bash
# Builds the program and runs every test suite, then again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
# One run at a time in a checkout, builds and tests alike: the suites write below the build
# folders.
# shellcheck source=tools/build-lock.sh
. tools/build-lock.sh
lock_build
bash tools/deps.sh {build_lock}>&-
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" {build_lock}>&-

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_SANITIZE=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/ubsan.supp
ctest --test-dir build-asan --output-on-failure -j "$jobs" {build_lock}>&-
