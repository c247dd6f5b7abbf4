#!/usr/bin/env bash
# Builds Ledgora and runs the whole test suite.
#   scripts/test.sh             plain build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --thread    ThreadSanitizer build in build-tsan/ of the store and controller
#                               tests only (the controller reads months on worker threads)
# Warnings are errors when CI is set.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
tests=()
run=()
if [ "${1:-}" = "--sanitize" ]; then
    build=build-asan
    # The benchmarks are compiled by the plain build; under the sanitizers they would only cost time.
    options=(-DCMAKE_BUILD_TYPE=Debug -DLEDGORA_SANITIZE=ON -DLEDGORA_BUILD_BENCH=OFF)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
elif [ "${1:-}" = "--thread" ]; then
    build=build-tsan
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDGORA_THREAD_SANITIZE=ON
             -DLEDGORA_BUILD_APP=OFF -DLEDGORA_BUILD_BENCH=OFF)
    targets=(--target ledgora_store_tests ledgora_app_tests)
    tests=(-L 'store|app')
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=4"
    # ThreadSanitizer maps its shadow memory at fixed addresses, which the kernel's wider
    # address randomisation can occupy; without randomisation the runtime always finds room.
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        run=(setarch "$(uname -m)" -R)
    fi
fi
[ -n "${CI:-}" ] && options+=(-DLEDGORA_WERROR=ON)

cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" --parallel "${targets[@]}"
"${run[@]}" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300 \
    "${tests[@]}"
