#!/usr/bin/env bash
# The store's main figures set against their limits, each row one interleaved run
# (bench/interleave.py): the whole-history load (`ledgora-cli lists`) of 100k and 1M records
# against a raw CSV load of the same records; `list 2020 3` in folders of 60, 600 and 6,000
# month files against reading that one month file; `add` of one record against a durable
# rewrite of its month file; `convert-categories` on the 1M book against every file replaced
# durably with one folder flush.
#   bench/table.sh [--pin CPUS] [--rounds N] BUILD [OTHER_BUILD]
# BUILD (and OTHER_BUILD, e.g. a build of an older commit, to compare) are build folders with
# ledgora-cli (src/dbus or src/cli); the generator and ledgora-limits come from BUILD. The
# books are made in a temporary folder (about 150 MB) and removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

pin=""
rounds=10
while [ $# -gt 0 ]; do
    case "$1" in
        --pin) pin="taskset -c $2 "; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--pin CPUS] [--rounds N] BUILD [OTHER_BUILD]" >&2; exit 2; }
builds=("$@")
main=$(realpath "$1")

work=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-table-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

generate() { "$main/bench/ledgora-generate" "$work/$1" "$2" "$3" "$4" >/dev/null; }
generate book60 5 167 2018
generate book600 50 167 1995
generate book6000 500 167 1600
generate book1m 50 1667 1995
limits="$pin$main/bench/ledgora-limits"
$limits export-csv "$work/book600" "$work/100k.csv" >/dev/null
$limits export-csv "$work/book1m" "$work/1m.csv" >/dev/null

# A build's ledgora-cli (with or without the desktop app, it is put in src/cli).
cliOf() {
    local build; build=$(realpath "$1")
    echo "$build/src/cli/ledgora-cli"
}

# LABEL=COMMAND for every build, CLI in the command standing for that build's ledgora-cli.
each() {
    local label=$1 template=$2
    for build in "${builds[@]}"; do
        local cli; cli="$pin$(cliOf "$build")"
        echo "$label ($(basename "$build"))=${template//CLI/$cli}"
    done
}
row() {
    local rounds=$1; shift
    echo "== $1"; shift
    local commands=()
    while IFS= read -r line; do commands+=("$line"); done < <("$@")
    bench/interleave.py --rounds "$rounds" "${commands[@]}"
}

echo "builds: ${builds[*]}${pin:+ (pinned: $pin)}"
loads() {
    each "lists 100k" "CLI --data-folder $work/book600 lists"
    echo "raw CSV 100k=$limits load-csv $work/100k.csv"
    each "lists 1M" "CLI --data-folder $work/book1m lists"
    echo "raw CSV 1M=$limits load-csv $work/1m.csv"
}
row "$rounds" "whole-history load" loads

months() {
    for files in 60 600 6000; do
        each "list 2020 3, $files files" "CLI --data-folder $work/book$files list 2020 3"
    done
    echo "read that month=$limits read-month $work/book600/Data_2020_3.Ledgora"
}
row "$rounds" "one month" months

for build in "${builds[@]}"; do
    cp -r "$work/book600" "$work/add-$(basename "$build")"
done
cp -r "$work/book600" "$work/add-limit"
adds() {
    for build in "${builds[@]}"; do
        echo "add, 100k ($(basename "$build"))=$pin$(cliOf "$build") --data-folder $work/add-$(basename "$build") add --year 2020 --month 3 --date 5 --category 1 --details Tea --amount 300"
    done
    echo "durable rewrite of the month=$limits rewrite-month $work/add-limit/Data_2020_3.Ledgora"
}
row "$rounds" "add one record" adds

for build in "${builds[@]}"; do
    cp -r "$work/book1m" "$work/convert-$(basename "$build")"
done
cp -r "$work/book1m" "$work/convert-limit"
rm -rf "$work/book6000"
converts() {
    for build in "${builds[@]}"; do
        echo "convert-categories 1M ($(basename "$build"))=$pin$(cliOf "$build") --data-folder $work/convert-$(basename "$build") convert-categories 0=1 1=0"
    done
    echo "every file replaced durably=$limits rewrite-all $work/convert-limit"
}
row $(((rounds + 1) / 2)) "convert-categories" converts

if command -v strace >/dev/null; then
    echo "== fsync calls (strace)"
    flushes() {
        strace -f -e trace=fsync,fdatasync -o "$work/strace.txt" "$@" >/dev/null
        grep -cE 'fsync\(|fdatasync\(' "$work/strace.txt"
    }
    for build in "${builds[@]}"; do
        cli=$(cliOf "$build")
        add=$(flushes "$cli" --data-folder "$work/add-$(basename "$build")" add --year 2020 \
            --month 3 --date 6 --details Tea --amount 1)
        convert=$(flushes "$cli" --data-folder "$work/convert-$(basename "$build")" \
            convert-categories 0=1 1=0)
        echo "$(basename "$build"): add $add, convert-categories 1M $convert"
    done
    echo "limits: rewrite-month $(flushes "$main/bench/ledgora-limits" rewrite-month \
        "$work/add-limit/Data_2020_3.Ledgora"), rewrite-all $(flushes "$main/bench/ledgora-limits" \
        rewrite-all "$work/convert-limit")"
fi
