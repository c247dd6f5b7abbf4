#!/usr/bin/env bash
# The session bus starts the app when a script or the desktop calls its ID and no app runs: a
# private bus whose service folder holds the app's service file (as installed, pointing at
# this build), Activate called on the ID, then a script's call answered once the book is open.
#   activation.sh LEDGORA SERVICE_TEMPLATE
set -euo pipefail
app=$1 template=$2

work=$(mktemp -d)
cleanup() {
    if [ -s "$work/pid" ]; then kill "$(cat "$work/pid")" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/services" "$work/home/config" "$work/runtime"
chmod 700 "$work/runtime"
# The service file as installed, its Exec a wrapper that notes the pid of the app it starts, so
# that the test ends that app whatever happens.
printf '#!/bin/sh\necho $$ >"%s/pid"\nexec "%s" "$@"\n' "$work" "$app" >"$work/start-app"
chmod +x "$work/start-app"
sed "s|@LEDGORA_SERVICE_EXEC@|$work/start-app|" "$template" \
    >"$work/services/org.ledgora.Ledgora.service"
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL= LANGUAGE=
export WORK="$work"

dbus-run-session --config-file="$work/bus.conf" -- bash -c '
set -euo pipefail
app="--session --dest org.ledgora.Ledgora --object-path /org/ledgora/Ledgora"
# No app runs: the bus starts one, which answers the call.
gdbus call $app --method org.freedesktop.Application.Activate "{}" >/dev/null
owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.ledgora.Ledgora |
    sed "s/.*uint32 \([0-9]*\).*/\1/")
[ "$owner" = "$(cat "$WORK/pid")" ] || { echo "the name is not the started app'"'"'s"; exit 1; }
# Once its book is open, the app started so answers scripts.
for _ in $(seq 100); do
    if names=$(gdbus call $app --method org.ledgora.Ledgora.Application.GetCategoryWithScript \
               2>/dev/null); then
        break
    fi
    sleep 0.1
done
case "$names" in
    *Food*) ;;
    *) echo "the app started by the bus did not answer: ${names:-nothing}"; exit 1 ;;
esac
# It also owns its data folder'"'"'s name, for ledgora-cli and later starts.
gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -q "org.ledgora.Ledgora.Folder_" ||
    { echo "no folder name"; exit 1; }
'
# The app the bus started ends with its end (a termination signal saves and quits).
kill "$(cat "$work/pid")"
for _ in $(seq 100); do
    kill -0 "$(cat "$work/pid")" 2>/dev/null || break
    sleep 0.1
done
echo "activation: the bus started the app and it answered"
