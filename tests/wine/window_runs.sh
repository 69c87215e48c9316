#!/bin/sh
# The Windows program's window under Wine, driven by real X events through
# xdotool, with a window manager (openbox) on the session's X server:
#   - typed text and Enter end the final wait;
#   - Page Up shows earlier lines and Page Down comes back to the same view;
#   - Ctrl+C ends a read as an interrupt;
#   - a close request during the read (the window manager's Alt+F4) ends the
#     program with status 0 and writes rect, icon and max to wdornik.INI in
#     %APPDATA%; the next start opens at the saved rectangle.
# Usage: window_runs.sh WINDOWS_PROGRAM  (inside windows/wine_session.sh)
set -eu
program=$(winepath -w "$1" 2>/dev/null)
: "${WINEPREFIX:?run inside windows/wine_session.sh}"
: "${DISPLAY:?run inside windows/wine_session.sh}"

work=$(mktemp -d "${TMPDIR:-/tmp}/wdornik-window-XXXXXX")
link="$WINEPREFIX/dosdevices/w:"
profile="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/wdornik.INI"
wm_pid=
cleanup() {
    rm -f "$link"
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

openbox >/dev/null 2>&1 &
wm_pid=$!

mkdir -p "$work/w/WORK" "$work/w/CAM/LIB" "$work/w/TEMP"
printf 'UNC$SYSTEM=w:\\cam\\system\nUnc$library=w:\\cam\\lib\nUnc$scratch=w:\\cam\\scratch\n' \
    >"$work/w/CAM/CONFIG.TBL"
# A run that was stopped leaves its link behind.
rm -f "$link"
ln -s "$work/w" "$link"

# Polls for a condition, up to 30 seconds.
wait_for() {
    i=0
    until eval "$1"; do
        i=$((i + 1))
        [ "$i" -lt 300 ] || return 1
        sleep 0.1
    done
}

# The window manager runs once it has put its check window on the root, and
# manages the screen once it answers for it; windows mapped before then are
# taken over later, in its own time.
wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    { echo "FAIL: the window manager did not start"; exit 1; }

# What went wrong at a start: the program's own output and the windows that
# are on the screen.
tell_start() {
    fail "$1"
    echo "the program's output:"; cat "$work/out" 2>/dev/null || true
    echo "windows of class wdornik: $(xdotool search --class wdornik 2>/dev/null | tr '\n' ' ')"
    echo "visible ones: $(xdotool search --onlyvisible --class wdornik 2>/dev/null | tr '\n' ' ')"
}

# The first visible window of the program, or nothing; the search fails
# when a window goes while it looks.
visible_window() { xdotool search --onlyvisible --class wdornik 2>/dev/null | head -n 1; }

# start: runs the program in the background; sets $pid and $window.
start() {
    rm -f "$work/w/WORK/wdornik.log"
    (cd "$work" && exec wine cmd /c "set DARUVE=w:\\cam&& set TMP=W:\\TEMP&& set TEMP=W:\\TEMP&& cd /d W:\\WORK&& $program" \
        >"$work/out" 2>&1) &
    pid=$!
    window=
    # A program that ended shows no window any more: waiting on is no use.
    wait_for 'window=$(visible_window); [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null' || true
    if [ -z "$window" ]; then
        if kill -0 "$pid" 2>/dev/null; then
            tell_start "no window appeared"
            kill "$pid" 2>/dev/null || true
        else
            status=0; wait "$pid" || status=$?
            tell_start "the program ended (status $status) without a window"
        fi
        return 1
    fi
    # The run is complete when the final prompt is on the screen, which the
    # log's last record follows.
    wait_for 'grep -q "^End" "$work/w/WORK/wdornik.log" 2>/dev/null' || fail "the check did not run"
}

# finish NAME: waits for the program to end; checks its status is 0.
finish() {
    if ! wait_for '! kill -0 "$pid" 2>/dev/null'; then
        fail "$1: the program did not end"
        kill "$pid" 2>/dev/null || true
        return
    fi
    wait "$pid" || fail "$1: status $?"
}

# Real key events (XTEST) into the window, once it has the focus.
keys() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool "$@"
}

picture() { import -window "$window" rgb:- 2>/dev/null | md5sum; }

# The picture once the window has come to rest: two looks in a row agree.
settled_picture() {
    settled=$(picture)
    i=0
    while :; do
        sleep 0.1
        look=$(picture)
        [ "$look" != "$settled" ] || { echo "$settled"; return 0; }
        settled=$look
        i=$((i + 1))
        [ "$i" -lt 300 ] || return 1
    done
}

# Typed text and Enter end the final wait.
rm -f "$profile"
start
keys type "typed text"
keys key Return
finish "typing and Enter"

# Page Up shows earlier lines; Page Down comes back.
start
xdotool windowsize --sync "$window" 500 200
# The picture is compared, so the resize must have been drawn.
before=$(settled_picture) || fail "the window did not come to rest"
keys key Prior
wait_for '[ "$(picture)" != "$before" ]' || fail "Page Up changed nothing"
keys key Next
wait_for '[ "$(picture)" = "$before" ]' || fail "Page Down did not come back"
keys key Return
finish "paging"

# Ctrl+C ends the read as an interrupt, and the run comes to its end.
start
keys key ctrl+c
finish "Ctrl+C"

# A close request during the read: status 0 and the placement saved.
start
xdotool windowmove --sync "$window" 120 90
xdotool windowsize --sync "$window" 640 400
keys key alt+F4
finish "close request"
if [ -f "$profile" ]; then
    for entry in rect icon max; do
        grep -qi "^$entry=" "$profile" || fail "wdornik.INI has no $entry"
    done
else
    fail "no wdornik.INI in %APPDATA%"
fi
saved=$(grep -i '^rect=' "$profile" 2>/dev/null | tr -d '\r' || true)

# The next start opens at the saved rectangle.
start
geometry=$(xdotool getwindowgeometry "$window" | tr -d ' ')
keys key Return
finish "second start"
echo "saved $saved; second start at $geometry"
case "$geometry" in
*Geometry:640x400*) ;;
*) fail "the second start is not at the saved size ($saved, $geometry)" ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "window runs as expected"
