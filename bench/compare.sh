#!/bin/bash
# Times whole unattended runs of the program side by side with the least a
# program must do for the same output, alternating the commands round by
# round so that the drift of a busy machine cancels out:
#
#   (a) the stream run against bench/bare_stream.c (open a file, write a
#       line, exit);
#   (b) the window run, on an Xvfb of its own, against bench/bare_window.c
#       (open a window, wait for its exposure, draw 19 lines with Xft in
#       the program's font, close);
#   (c) the window run against `xterm -e true`, for reference.
#
# It prints the medians, the ratios with their quartiles, and the peak
# resident size of each. It reports only: nothing here fails a build.
#
#   bench/compare.sh [--runs N] [--before PROGRAM | --before-rev REV] [PROGRAM]
#
# PROGRAM defaults to build-bench/wdornik. --before adds an earlier build to
# (a) and (b), timed in the same rounds, so that a change is measured before
# and after on the same machine in the same run; --before-rev builds that
# earlier program from a commit of this repository (kept in
# build-bench/compare/rev-COMMIT for the next time).
set -eu
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
runs=30
before=""
before_rev=""
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --before) before=$2; shift 2 ;;
        --before-rev) before_rev=$2; shift 2 ;;
        -*) echo "compare.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
program=${1:-$root/build-bench/wdornik}
case $runs in
    '' | *[!0-9]* | 0) echo "compare.sh: the number of runs must be a positive integer" >&2; exit 2 ;;
esac
if [ ! -x "$program" ]; then
    echo "compare.sh: no program at $program (build it with make bench)" >&2
    exit 2
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

out=$root/build-bench/compare
mkdir -p "$out"

# The timer and the two baselines, optimised as a plain C program would be.
cc -O2 -Wall -Wextra -o "$out/rounds" "$root/bench/rounds.c"
cc -O2 -Wall -Wextra -o "$out/bare_stream" "$root/bench/bare_stream.c"
# shellcheck disable=SC2046  # pkg-config's words are meant to split
cc -O2 -Wall -Wextra $(pkg-config --cflags xft) -o "$out/bare_window" \
    "$root/bench/bare_window.c" $(pkg-config --libs xft x11)

if [ -n "$before_rev" ]; then
    commit=$(git -C "$root" rev-parse --verify "$before_rev^{commit}")
    tree=$out/rev-$commit
    if [ ! -x "$tree/build/wdornik" ]; then
        echo "Building $before_rev ($commit) for comparison..."
        rm -rf "$tree"
        mkdir -p "$tree/src"
        git -C "$root" archive "$commit" | tar -x -C "$tree/src"
        cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DWDORNIK_TESTS=OFF >/dev/null
        cmake --build "$tree/build" -j 2 --target wdornik >/dev/null
    fi
    before=$tree/build/wdornik
fi

fixture=$(mktemp -d "${TMPDIR:-/tmp}/wdornik-compare-XXXXXX")
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$fixture"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The installation that time_run.sh checks too, on drive C:.
mkdir -p "$fixture/c/CAM/LIB" "$fixture/c/TEMP" "$fixture/c/WORK" "$fixture/home"
printf 'UNC$SYSTEM=c:\\cam\\system\nUnc$library=c:\\cam\\lib\nUnc$scratch=c:\\cam\\scratch\n' \
    >"$fixture/c/CAM/CONFIG.TBL"
cd "$fixture/c/WORK"

# Every command starts from the same small environment, so the caller's own
# settings cannot change what is measured.
settings=(HALVARD_DRIVES="C=$fixture/c" DARUVE='c:\cam' TMP='C:\TEMP' TEMP='C:\TEMP'
          XDG_CONFIG_HOME="$fixture/config")
unattended=NULQNSQ
with_clean_environment() {
    env -i PATH=/usr/bin:/bin HOME="$fixture/home" ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}

# One checked run of a program before any timing: it must end well and
# leave a complete log.
check_run() {
    local ui=$1 prog=$2
    rm -f "$fixture/c/TEMP/wdornik.log"
    if ! with_clean_environment "${settings[@]}" HALVARD_UI="$ui" "$prog" "$unattended" \
            </dev/null >"$fixture/out" 2>&1 ||
       ! grep -q '^End' "$fixture/c/TEMP/wdornik.log" 2>/dev/null; then
        echo "compare.sh: $prog did not run to its end on the $ui console:" >&2
        cat "$fixture/out" >&2
        exit 1
    fi
}

timed() {
    with_clean_environment "$out/rounds" "$runs" "$@"
}

echo "== (a) unattended stream run against the bare C program, $runs rounds"
check_run stream "$program"
args=(bare-c "$out/bare_stream" "$fixture/c/TEMP/bare.log")
if [ -n "$before" ]; then
    check_run stream "$before"
    args+=(-- before "${settings[@]}" HALVARD_UI=stream "$before" "$unattended")
fi
args+=(-- wdornik "${settings[@]}" HALVARD_UI=stream "$program" "$unattended")
timed "${args[@]}"

# An X server of its own, 1024 x 768 at 96 dpi, no window manager, that
# does not reset whenever its last client leaves (a run could find it gone).
if ! command -v Xvfb >/dev/null; then
    echo "compare.sh: no Xvfb, so no window runs were timed" >&2
    exit 0
fi
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$fixture/display" \
    >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    grep -q . "$fixture/display" 2>/dev/null && break
    sleep 0.05
done
export DISPLAY=:$(head -n 1 "$fixture/display")

echo "== (b) unattended window run against the bare Xlib/Xft program, $runs rounds"
check_run x11 "$program"
args=(bare-xft "$out/bare_window")
if [ -n "$before" ]; then
    check_run x11 "$before"
    args+=(-- before "${settings[@]}" HALVARD_UI=x11 "$before" "$unattended")
fi
args+=(-- wdornik "${settings[@]}" HALVARD_UI=x11 "$program" "$unattended")
timed "${args[@]}"

echo "== (c) unattended window run against xterm -e true, $runs rounds"
if command -v xterm >/dev/null; then
    timed xterm xterm -e true -- wdornik "${settings[@]}" HALVARD_UI=x11 "$program" "$unattended"
else
    echo "  (no xterm installed)"
fi
