#!/usr/bin/env bash
# Builds Ledgora and runs the whole test suite.
#   scripts/test.sh             plain build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# Warnings are errors when CI is set.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    build=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DLEDGORA_SANITIZE=ON)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
[ -n "${CI:-}" ] && options+=(-DLEDGORA_WERROR=ON)

cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
