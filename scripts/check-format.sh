#!/usr/bin/env bash
# Fails when a tracked C++ file under src, tests, bench or fuzz differs from what clang-format
# makes of it with the root .clang-format; prints the differences.
#   scripts/check-format.sh           every tracked .h/.cpp
#   scripts/check-format.sh FILE...   only these
# Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
clang_format="${CLANG_FORMAT:-clang-format}"
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
        'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
fi
[ ${#files[@]} -eq 0 ] && { echo "check-format: no files"; exit 1; }
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" \
    "$clang_format" --style=file --dry-run --Werror; then
    echo "check-format: files above differ from clang-format; run clang-format -i on them" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
