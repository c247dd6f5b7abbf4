#!/usr/bin/env bash
# Builds Ledgora and starts the desktop app on the default data folder.
#   scripts/run.sh [APP OPTIONS]     the app, e.g. scripts/run.sh --data-folder ~/Book
#   scripts/run.sh cli COMMAND ...   ledgora-cli instead, e.g. scripts/run.sh cli list 2026 12
# Without a display, it shows this month of the account book with ledgora-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The tree scripts/test.sh builds, with the same options, so that a run after the tests (or
# the tests after a run) compiles nothing twice; only the app and the CLI are built here. A
# build/ made by another generator is left alone and build-run/ is used instead.
build=build
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
    build=build-run
fi
echo "Building ledgora and ledgora-cli in $build/ ..."
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target ledgora ledgora-cli
cli=$build/src/cli/ledgora-cli

if [ "${1:-}" = "cli" ]; then
    shift
    exec "$cli" "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/src/ui/ledgora" "$@"
fi

year=$(date +%Y) month=$(date +%-m)
echo "No display to open the app on; this month of the account book ($year/$month):"
records=$("$cli" list "$year" "$month")
if [ -n "$records" ]; then
    printf '%s\n' "$records"
else
    echo "(no records yet; add one with: scripts/run.sh cli add --amount \"980*3\" --details Lunch)"
fi
