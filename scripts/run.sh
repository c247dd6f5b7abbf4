#!/usr/bin/env bash
# Builds Ledgora and starts the desktop app on the default data folder.
#   scripts/run.sh [APP OPTIONS]     the app, e.g. scripts/run.sh --data-folder ~/Book
#   scripts/run.sh cli COMMAND ...   ledgora-cli instead, e.g. scripts/run.sh cli list 2026 12
# Without a display, it shows this month of the account book with ledgora-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGORA_BUILD_TESTS=OFF \
      -DLEDGORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-run --parallel --target ledgora ledgora-cli >/dev/null
cli=build-run/src/cli/ledgora-cli

if [ "${1:-}" = "cli" ]; then
    shift
    exec "$cli" "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build-run/src/ui/ledgora "$@"
fi

year=$(date +%Y) month=$(date +%-m)
echo "No display to open the app on; this month of the account book ($year/$month):"
records=$("$cli" list "$year" "$month")
if [ -n "$records" ]; then
    printf '%s\n' "$records"
else
    echo "(no records yet; add one with: scripts/run.sh cli add --amount \"980*3\" --details Lunch)"
fi
