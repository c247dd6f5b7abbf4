#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang 14, AddressSanitizer + UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs them on the seeds in fuzz/corpus/.
#   scripts/fuzz.sh [--short [SECONDS]] [TARGET...]  every target for SECONDS (default 30)
#   scripts/fuzz.sh --long RUNS [JOBS] [TARGET...]   RUNS inputs per target over JOBS processes
# Fails on any finding: a crash, a failed check, undefined behaviour, a leak, an input that
# takes over 5 s, one allocation over 256 MB or a process over 2 GB, and afterwards one input of
# the corpus that allocates a block over 4 MB. What was found is kept in
# build-fuzz/findings/<target>/; the long mode prints executions, wall time, coverage and peak
# memory per target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

mode=short
seconds=30
runs=0
jobs=1
if [ "${1:-}" = "--short" ]; then
    shift
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
elif [ "${1:-}" = "--long" ]; then
    mode=long
    shift
    [[ "${1:-}" =~ ^[0-9]+$ ]] || { echo "usage: $0 --long RUNS [JOBS] [TARGET...]" >&2; exit 2; }
    runs=$1; shift
    if [[ "${1:-}" =~ ^[0-9]+$ ]]; then jobs=$1; shift; fi
fi

# target:dictionary:max_len
all=(
    month_file:typedstream:16384
    month_readers:typedstream:16384
    settings_dictionary:plist:16384
    user_defaults:plist:16384
    amount_expression:amount:4096
    search_keys:search_keys:4096
    statement_csv:statement_csv:8192
    ofx_rows:ofx_rows:4096
)
selected=()
if [ $# -eq 0 ]; then
    selected=("${all[@]}")
else
    for name in "$@"; do
        found=""
        for entry in "${all[@]}"; do
            [ "${entry%%:*}" = "$name" ] && found=$entry
        done
        [ -n "$found" ] || { echo "$0: no fuzz target $name" >&2; exit 2; }
        selected+=("$found")
    done
fi

build=build-fuzz
CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDGORA_FUZZ=ON \
    -DLEDGORA_BUILD_TESTS=OFF -DLEDGORA_BUILD_BENCH=OFF >/dev/null
targets=()
for entry in "${selected[@]}"; do targets+=("fuzz_${entry%%:*}"); done
cmake --build "$build" --parallel --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
root=$(pwd)
# One target: its run, then every input it left once more; a summary line, and status 1 when
# anything was found.
fuzzOne() {
    local entry=$1 name dict maxlen work corpus findings options binary start status wall logs
    local executed peak final coverage
    IFS=: read -r name dict maxlen <<<"$entry"
    work="$root/$build/runs/$name"
    corpus="$work/corpus"
    findings="$root/$build/findings/$name"
    rm -rf "$work" "$findings"
    mkdir -p "$corpus" "$findings"
    cp fuzz/corpus/"$name"/* "$corpus"/
    options=(-dict="$root/fuzz/dict/$dict.dict" -max_len="$maxlen" -timeout=5
             -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1
             -artifact_prefix="$findings/")
    binary="$root/$build/fuzz/fuzz_$name"
    start=$(date +%s.%N)
    status=0
    if [ "$mode" = short ]; then
        echo "== $name: $seconds s"
        (cd "$work" && "$binary" "${options[@]}" -max_total_time="$seconds" "$corpus" \
            >fuzz-0.log 2>&1) || status=$?
    else
        echo "== $name: $runs inputs on $jobs processes"
        (cd "$work" && "$binary" "${options[@]}" -runs=$(((runs + jobs - 1) / jobs)) \
            -jobs="$jobs" -workers="$jobs" "$corpus" >parent.log 2>&1) || status=$?
    fi
    wall=$(echo "$(date +%s.%N) - $start" | bc)
    logs=("$work"/fuzz-*.log)
    executed=$(cat "${logs[@]}" | awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}')
    peak=$(cat "${logs[@]}" | awk '/stat::peak_rss_mb/ {if ($2 > m) m = $2} END {print m + 0}')
    # Every input the run left, once more in one process: the coverage of the whole corpus,
    # and no input of at most max_len bytes may allocate a block of more than 4 MB.
    final=$("$binary" "${options[@]}" -malloc_limit_mb=4 -runs=0 "$corpus" 2>&1 || true)
    coverage=$(echo "$final" | grep -E 'INITED|DONE' | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' ||
        echo "cov: ? ft: ?")
    if echo "$final" | grep -qE 'out-of-memory \(malloc'; then
        echo "$final" | grep -E -A3 'out-of-memory' >&2
        status=1
    fi
    printf '%s: %s executions in %.0f s, %s, peak RSS %s MB, corpus %s files\n' "$name" \
        "$executed" "$wall" "$coverage" "$peak" "$(ls "$corpus" | wc -l)"
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ] ||
        grep -qE '^(==[0-9]+==ERROR|SUMMARY: |ledgora fuzz: )' "${logs[@]}"; then
        echo "$name: FINDING (exit status $status); inputs in $findings, log in $work" >&2
        grep -hE 'ERROR|SUMMARY|ledgora fuzz:|runtime error' "${logs[@]}" | head -20 >&2 || true
        return 1
    fi
}

# A short run fuzzes several targets at once (their time is wall time, not work), as many as
# there are cores and at most 4; a long one spreads each target over its own jobs.
parallel=1
if [ "$mode" = short ]; then
    parallel=$(nproc)
    [ "$parallel" -gt 4 ] && parallel=4
fi
reports="$root/$build/reports"
rm -rf "$reports"
mkdir -p "$reports"
for entry in "${selected[@]}"; do
    name=${entry%%:*}
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    (
        status=0
        fuzzOne "$entry" || status=$?
        echo "$status" >"$reports/$name.status"
    ) >"$reports/$name.out" 2>&1 &
done
wait
failed=()
for entry in "${selected[@]}"; do
    name=${entry%%:*}
    cat "$reports/$name.out"
    [ "$(cat "$reports/$name.status" 2>/dev/null)" = 0 ] || failed+=("$name")
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing found nothing"
