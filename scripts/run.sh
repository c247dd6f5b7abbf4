#!/usr/bin/env bash
# Builds Ledgora and shows this month of the account book in the default data folder.
# Further arguments go to ledgora-cli instead, e.g.: scripts/run.sh add --amount 1200 --details Lunch
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGORA_BUILD_TESTS=OFF \
      -DLEDGORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-run --parallel --target ledgora-cli >/dev/null
if [ $# -eq 0 ]; then
    set -- list "$(date +%Y)" "$(date +%-m)"
fi
exec build-run/src/cli/ledgora-cli "$@"
