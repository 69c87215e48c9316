#!/bin/sh
# Runs a command (the Windows tests) with Wine made ready for the Windows
# programs of one build folder, and cleans up after it:
#   - a Wine prefix of its own inside the build folder, so nothing of the
#     user's own Wine setup is read or changed;
#   - an X server of its own (Xvfb) for Wine's X11 driver;
#   - a warm-up run before the command, so that Wine's background services
#     (started by the first program) do not inherit the command's output
#     and hold it open after the command ends;
#   - the windows of the win32 backend's test program left to Wine alone: no
#     window manager runs for it, and Wine would wait two seconds for one
#     at every hide and close;
#   - the Wine server and the X server stopped afterwards.
# Usage: wine_session.sh BUILD_DIR COMMAND [ARGUMENT...]
set -eu
build=$(cd "$1" && pwd)
shift

export WINEPREFIX="$build/wine-prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No downloads of Wine's optional .NET and HTML engines on first start.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset WINESERVER || true

xvfb_pid=
display_file="$build/wine-session.display"
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -f "$display_file"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display and writes its number once it accepts clients.
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
deadline=$(( $(date +%s) + 30 ))
until [ -s "$display_file" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    [ "$(date +%s)" -lt "$deadline" ] || { echo "Xvfb gave no display" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY

# The prefix is made once per build folder; every start brings it up to
# date and starts the background services, with their output elsewhere.
# The setting is the warm-up run.
wineboot -u >"$build/wine-session.log" 2>&1 || { cat "$build/wine-session.log" >&2; exit 1; }
wine reg add 'HKCU\Software\Wine\AppDefaults\backend_win32_test.exe\X11 Driver' \
    /v Managed /d N /f >>"$build/wine-session.log" 2>&1

"$@"
