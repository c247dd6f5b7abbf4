#!/usr/bin/env bash
# How the store grows with the size of the book: for books of 10, 25 and 50 years of 1,000
# records a month (or the years given), generates the data folder, then loads, converts and
# resaves it, in one controller (ledgora-scale) and as the separate ledgora-cli commands, with
# the wall time and peak memory of each step.
#   bench/scale.sh [YEARS...]
# Needs about 20 MB of temporary disk per 10 years; the books are removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
command -v /usr/bin/time >/dev/null || { echo "bench/scale.sh needs /usr/bin/time (Debian package time)" >&2; exit 1; }

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel --target ledgora-generate ledgora-scale ledgora-cli >/dev/null

records_per_month=1000
years_list=("$@")
[ ${#years_list[@]} -eq 0 ] && years_list=(10 25 50)

work=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-scale-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The CLI reads and writes user defaults: keep them away from the real ones.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$HOME"

# Runs a command under /usr/bin/time; prints "wall_seconds peak_rss_mb".
measure() {
    local report="$work/time.txt"
    /usr/bin/time -v -o "$report" "$@" >"$work/out.txt" 2>&1 || {
        echo "failed: $*" >&2
        cat "$work/out.txt" >&2
        exit 1
    }
    awk -F': ' '
        /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
        /Maximum resident set size/ { m = $2 / 1024 }
        END { printf "%.2f %.0f", s, m }' "$report"
}

printf '%-6s %-8s %-34s %10s %10s %10s\n' years records step "wall (s)" "peak (MB)" "CPU (s)"
for years in "${years_list[@]}"; do
    book="$work/book-$years"
    records=$((years * 12 * records_per_month))
    read -r wall peak <<<"$(measure "$build/bench/ledgora-generate" "$book" "$years" "$records_per_month")"
    printf '%-6s %-8s %-34s %10s %10s\n' "$years" "$records" "generate" "$wall" "$peak"

    # One controller: every step on the lists the previous one left; then again with fsync
    # made a no-op, which leaves the program's own work.
    for flush in "" --no-flush; do
        label="one controller${flush:+, no flush}"
        read -r wall peak <<<"$(measure "$build/bench/ledgora-scale" $flush "$book")"
        while read -r step ms _ _ cpu _; do
            case "$step" in load | convert | resave)
                printf '%-6s %-8s %-34s %10.2f %10s %10.2f\n' "$years" "$records" \
                    "$label: $step" "$(echo "$ms / 1000" | bc -l)" "" \
                    "$(echo "$cpu / 1000" | bc -l)" ;;
            esac
        done <"$work/out.txt"
        printf '%-6s %-8s %-34s %10s %10s\n' "$years" "$records" "$label: process" "$wall" "$peak"
    done

    # The commands, each a process of its own that loads the book first.
    cli=("$build/src/cli/ledgora-cli" --data-folder "$book")
    read -r wall peak <<<"$(measure "${cli[@]}" lists)"
    printf '%-6s %-8s %-34s %10s %10s\n' "$years" "$records" "ledgora-cli lists" "$wall" "$peak"
    read -r wall peak <<<"$(measure "${cli[@]}" convert-categories 0=1 1=0 2=3 3=2 4=5 5=4 6=7 7=6)"
    printf '%-6s %-8s %-34s %10s %10s\n' "$years" "$records" "ledgora-cli convert-categories" "$wall" "$peak"
    read -r wall peak <<<"$(measure "${cli[@]}" resave)"
    printf '%-6s %-8s %-34s %10s %10s\n' "$years" "$records" "ledgora-cli resave" "$wall" "$peak"
    rm -rf "$book"
done
