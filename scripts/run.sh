#!/usr/bin/env bash
# Builds Ledgora and shows this month of the account book in the default data folder.
# Further arguments go to ledgora-cli instead, e.g.: scripts/run.sh add --amount 1200 --details Lunch
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGORA_BUILD_TESTS=OFF \
      -DLEDGORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-run --parallel --target ledgora-cli >/dev/null
cli=build-run/src/cli/ledgora-cli
if [ $# -gt 0 ]; then
    exec "$cli" "$@"
fi
year=$(date +%Y) month=$(date +%-m)
echo "Ledgora: $year/$month"
records=$("$cli" list "$year" "$month")
if [ -n "$records" ]; then
    printf '%s\n' "$records"
else
    echo "(no records yet; add one with: scripts/run.sh add --amount \"980*3\" --details Lunch)"
fi
