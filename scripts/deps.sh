#!/usr/bin/env bash
# Installs the Debian packages that building and testing Ledgora need, when any is missing.
# Uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libplist-dev libplist++-dev libcrypt-dev nlohmann-json3-dev
    # statement import: CSV fields, the encoding detector, OFX
    libcsv-dev libuchardet-dev libofx-dev
    # the readers the exported accounting journal is checked with
    ledger hledger
    # the desktop app
    qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libgl-dev fonts-dejavu-core fonts-noto-cjk
    # colour emoji in the details (the font fallback finds them)
    fonts-noto-color-emoji
    # its tests: a virtual X server and a keyboard for the end-to-end test; a private session
    # bus for the scripting tests (dbus-run-session), and the command-line clients and Python
    # binding that the README's scripting guide uses
    xvfb xauth xdotool
    dbus-daemon libglib2.0-bin python3-dbus
    # scripts/fuzz.sh: libFuzzer with the sanitizers, and the symbolizer for its reports
    clang-14 libclang-rt-14-dev llvm-14 bc
    # scripts/check-format.sh
    clang-format
    # the metainfo check (appstreamcli validate)
    appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
