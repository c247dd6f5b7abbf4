#!/usr/bin/env bash
# Starts the real app on a private HOME under a virtual X server, types two receipts with the
# keyboard alone, commits them with Return (the window stays, the app runs on) and checks that
# ledgora-cli finds them on disk; Ctrl+Q ends the app. A
# second start on the same data folder must hand over to the running app and end. The next start
# corrects the records in the list window, keyboard only. Then the book is locked with a
# password, which the next start asks for before it shows the input window.
#   end_to_end.sh LEDGORA LEDGORA-CLI
set -euo pipefail
app=$1 cli=$2

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 10 s for the app to end by itself, and fails with `what` unless it ended cleanly.
await_exit() {
    local what=$1
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null || ! wait "$app_pid"; then
        echo "$what"; cat "$work/app.log"; exit 1
    fi
    app_pid=""
}

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export LANG=C.UTF-8 LC_ALL= LANGUAGE= QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The first start sets the book up; then the app opens just its input window.
"$cli" categories >/dev/null

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    display=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$display

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "New Records" | head -n1)
xdotool windowfocus --sync "$window"
sleep 0.3

# A second start brings this one forward and ends at once.
timeout 20 "$app" >/dev/null 2>&1 || { echo "the second start did not end by itself"; exit 1; }
kill -0 "$app_pid" || { echo "the running app ended"; exit 1; }

# The focus starts in the day of the header date. Row 1: today, Food, Lunch, 980*2.
xdotool key --delay 40 Tab Tab Tab Down Tab
xdotool type --delay 40 "Lunch"
xdotool key --delay 40 Tab
xdotool type --delay 40 "980*2"
# Row 2: the 1st of this month, Household Goods, Soap, 1,200.
xdotool key --delay 40 Tab Tab Tab ctrl+a
xdotool type --delay 40 "1"
xdotool key --delay 40 Tab Down Down Tab
xdotool type --delay 40 "Soap"
xdotool key --delay 40 Tab
xdotool type --delay 40 "1,200"
# Return commits. The input window is the only one, so it stays with fresh rows and says what
# it saved; the app keeps running until Ctrl+Q.
year=$(date +%Y) month=$(date +%-m) day=$(date +%-d)
month_file="$HOME/Documents/Ledgora Data/Data_${year}_${month}.Ledgora"
xdotool key Return
for _ in $(seq 100); do
    [ -e "$month_file" ] && break
    sleep 0.1
done
[ -e "$month_file" ] || { echo "the commit wrote no month file"; cat "$work/app.log"; exit 1; }
kill -0 "$app_pid" 2>/dev/null || { echo "the app ended after the commit"; cat "$work/app.log"; exit 1; }
xdotool search --onlyvisible --name "New Records" >/dev/null ||
    { echo "the input window closed after the commit"; cat "$work/app.log"; exit 1; }
xdotool key ctrl+q
await_exit "the app did not quit cleanly after the commit"

listed=$("$cli" list "$year" "$month")
expected=$(printf '0\t%s/%s/1\tHousehold Goods\tSoap\t1200\tCash\n1\t%s/%s/%s\tFood\tLunch\t1960\tCash' \
    "$year" "$month" "$year" "$month" "$day")
if [ "$day" = 1 ]; then
    expected=$(printf '0\t%s/%s/1\tFood\tLunch\t1960\tCash\n1\t%s/%s/1\tHousehold Goods\tSoap\t1200\tCash' \
        "$year" "$month" "$year" "$month")
fi
if [ "$listed" != "$expected" ]; then
    echo "expected:"; echo "$expected"; echo "listed:"; echo "$listed"; cat "$work/app.log"; exit 1
fi

# The list window, keyboard only: edit mode on, Tab into the table, delete the first record,
# correct the other one's amount; Ctrl+Q writes both months' changes.
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "New Records" | head -n1)
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key ctrl+1
list=$(timeout 20 xdotool search --sync --onlyvisible --name "Ledgora - List" | head -n1) ||
    { echo "Ctrl+1 showed no list window"; cat "$work/app.log"; exit 1; }
xdotool windowfocus --sync "$list"
sleep 0.3
xdotool key --delay 60 ctrl+shift+e Tab Tab Tab Tab Delete
xdotool key --delay 60 Right Right Right Right Return
xdotool type --delay 40 "2,000"
xdotool key --delay 60 Return
sleep 0.3
xdotool key ctrl+q
await_exit "the app did not quit from the list window"
corrected=$("$cli" list "$year" "$month")
expected=$(printf '0\t%s/%s/%s\tFood\tLunch\t2000\tCash' "$year" "$month" "$day")
if [ "$day" = 1 ]; then
    expected=$(printf '0\t%s/%s/1\tHousehold Goods\tSoap\t2000\tCash' "$year" "$month")
fi
if [ "$corrected" != "$expected" ]; then
    echo "after the list window, expected:"; echo "$expected"; echo "listed:"; echo "$corrected"
    cat "$work/app.log"; exit 1
fi

# Locked with "open sesame".
cat > "$XDG_CONFIG_HOME/ledgora/defaults.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>Version</key>
	<integer>1</integer>
	<key>se-XCMD</key>
	<string>ab/G8gtZdMwak</string>
</dict>
</plist>
PLIST
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
panel=$(timeout 20 xdotool search --sync --onlyvisible --name "Password" | head -n1)
xdotool windowfocus --sync "$panel"
sleep 0.3
xdotool type --delay 40 "open sesame"
xdotool key Return
# The panel goes while xdotool may be walking the window tree (it then fails with BadWindow,
# a stored hash of the old form is made anew meanwhile): look again.
window=""
for _ in 1 2 3 4 5; do
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "New Records" 2>/dev/null |
        head -n1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "no input window after the password"; cat "$work/app.log"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key ctrl+q
await_exit "the locked app did not quit cleanly"
# The hash of the old form was replaced by a yescrypt one once the password was entered.
grep -q '<string>\$y\$' "$XDG_CONFIG_HOME/ledgora/defaults.plist" ||
    { echo "the old password hash was not made anew"; exit 1; }
echo "ok: $listed"
