#!/usr/bin/env bash
# Fails when a file of src/ includes a layer above its own, or when a file below the Qt layer
# includes a Qt header. The layers, lowest first:
#   calc -> model -> chart, store -> app -> cli -> dbus -> ui
# so calc includes only calc, model includes calc and model, chart (the charts' geometry) and
# store include model and below but not each other, ..., and cli and ui include app and below
# but not each other; dbus (the session bus) includes cli, to run ledgora-cli's commands in
# the app, and ui includes dbus. Only src/ui and src/dbus include Qt.
#   scripts/check-layers.sh [ROOT]    ROOT holds src/ (default: this repository)
# Prints each offending line as FILE:LINE: what is wrong.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

declare -A below=(
    [calc]="calc"
    [model]="calc model"
    [chart]="calc model chart"
    [store]="calc model store"
    [app]="calc model chart store app"
    [cli]="calc model chart store app cli"
    [ui]="calc model chart store app dbus ui"
    [dbus]="calc model chart store app cli dbus"
)
qt_allowed=" ui dbus "
layers=" ${!below[*]} "

found=0
checked=0
for layer in "${!below[@]}"; do
    [ -d "src/$layer" ] || continue
    allowed=" ${below[$layer]} "
    checked=$((checked + $(find "src/$layer" -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l)))
    while IFS= read -r match; do
        file="${match%%:*}"
        rest="${match#*:}"
        place="$file:${rest%%:*}"
        line="${rest#*:}"
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
        header="${BASH_REMATCH[1]}"
        first="${header%%/*}"
        problem=""
        if [[ $header == ../* || $header == */../* ]]; then
            problem="includes $header by a relative path; include it from src/"
        elif [[ $header == */* && $layers == *" $first "* && $allowed != *" $first "* ]]; then
            problem="$layer includes $header from $first, a layer above or beside it"
        elif [[ $qt_allowed != *" $layer "* && ($header =~ ^Qt[A-Za-z]*/ || $header =~ ^Q[A-Z][A-Za-z]*$) ]]; then
            problem="$layer includes the Qt header $header; only ui and dbus include Qt"
        fi
        if [ -n "$problem" ]; then
            echo "$place: $problem"
            found=$((found + 1))
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "src/$layer" || true)
done

if [ "$found" -gt 0 ]; then
    echo "check-layers: $found includes cross the layers (calc -> model -> chart, store -> app -> cli -> dbus -> ui)" >&2
    exit 1
fi
echo "check-layers: $checked files keep to their layers"
