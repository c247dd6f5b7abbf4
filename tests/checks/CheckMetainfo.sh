#!/usr/bin/env bash
# The AppStream metainfo that software centres read: valid (appstreamcli, without the network),
# launching the desktop entry the build installs, and showing screenshots that are in the
# repository (docs/screenshots/, under the same file names).
#   CheckMetainfo.sh METAINFO SCREENSHOT_DIR
set -euo pipefail
metainfo=$1 shots=$2
appstreamcli validate --no-net --strict "$metainfo"
grep -q '<launchable type="desktop-id">org.ledgora.Ledgora.desktop</launchable>' "$metainfo" ||
    { echo "the launchable is not the installed desktop entry"; exit 1; }
images=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g')
[ -n "$images" ] || { echo "no screenshots"; exit 1; }
for url in $images; do
    [ -f "$shots/$(basename "$url")" ] || { echo "no screenshot $(basename "$url") in $shots"; exit 1; }
done
echo "metainfo: valid, $(echo "$images" | wc -l) screenshots"
