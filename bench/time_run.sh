#!/bin/bash
# Times whole runs of the program on the stream console and prints the mean
# and the spread of their wall-clock times.
#
#   bench/time_run.sh [program [runs]]     (defaults: build/wdornik, 20)
#
# Each run checks an installation made in a temporary folder mapped as
# drive C: (a configuration table naming the system, library and scratch
# folders, the library folder present, TMP and TEMP set), starts in C:\WORK
# and gets Enter for its final wait. The environment is otherwise empty, so
# the caller's own DARUVE or REVEVA cannot change what is measured.
set -eu
export LC_ALL=C  # EPOCHREALTIME with a decimal point

program=${1:-build/wdornik}
runs=${2:-20}

if [ ! -x "$program" ]; then
    echo "time_run.sh: no program at $program (build it with make run or make bench)" >&2
    exit 2
fi
case $runs in
    '' | *[!0-9]* | 0) echo "time_run.sh: the number of runs must be a positive integer" >&2; exit 2 ;;
esac
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

fixture=$(mktemp -d "${TMPDIR:-/tmp}/wdornik-time-XXXXXX")
trap 'rm -rf "$fixture"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$fixture/c/CAM/LIB" "$fixture/c/TEMP" "$fixture/c/WORK"
printf 'UNC$SYSTEM=c:\\cam\\system\nUnc$library=c:\\cam\\lib\nUnc$scratch=c:\\cam\\scratch\n' \
    >"$fixture/c/CAM/CONFIG.TBL"

printf '\n' >"$fixture/enter"
cd "$fixture/c/WORK"

# One run, a single process started through env; its output is kept so
# that a run that fails shows why.
run_once() {
    env -i PATH=/usr/bin:/bin HALVARD_UI=stream HALVARD_DRIVES="C=$fixture/c" \
        DARUVE='c:\cam' TMP='C:\TEMP' TEMP='C:\TEMP' \
        "$program" <"$fixture/enter" >"$fixture/out" 2>&1
}

# A first run that is not counted: it loads the program and its libraries
# into the page cache, and shows that the check runs to its end.
if ! run_once || ! grep -q 'Completed' "$fixture/out"; then
    echo "time_run.sh: the program did not run to its end:" >&2
    cat "$fixture/out" >&2
    exit 1
fi

# The shell's own clock, read without starting a process, so that the time
# of a run is the program's and not that of a clock program.
times=()
for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    run_once
    end=$EPOCHREALTIME
    times+=("$start $end")
done

printf '%s\n' "${times[@]}" | awk -v program="$program" '
    { t = ($2 - $1) * 1000; n++; sum += t; squares += t * t
         if (n == 1 || t < low) low = t
         if (n == 1 || t > high) high = t }
    END {
        mean = sum / n
        variance = n > 1 ? (squares - n * mean * mean) / (n - 1) : 0
        if (variance < 0) variance = 0
        printf "%s: %d runs, mean %.2f ms, standard deviation %.2f ms, min %.2f ms, max %.2f ms\n",
               program, n, mean, sqrt(variance), low, high
    }'
