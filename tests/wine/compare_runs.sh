#!/bin/sh
# Whole runs of the Windows program under Wine against the Linux program, on
# the same fixtures: each case is laid out once in a fresh folder whose
# folders p and q are drive P: and Q: for both programs (through the drive
# map for the Linux program, through Wine's drive links for the Windows
# one). The console lines must be the same, and the logs the same records,
# ending in CR LF on Windows. Only the date and time are masked.
# Usage: compare_runs.sh LINUX_PROGRAM WINDOWS_PROGRAM  (inside a Wine session)
set -eu
linux_program=$(realpath "$1")
windows_program=$(winepath -w "$2" 2>/dev/null)
: "${WINEPREFIX:?run inside windows/wine_session.sh}"

work=$(mktemp -d "${TMPDIR:-/tmp}/wdornik-compare-XXXXXX")
links="$WINEPREFIX/dosdevices/p: $WINEPREFIX/dosdevices/q:"
trap 'rm -f $links; [ -n "${KEEP_COMPARE:-}" ] || rm -rf "$work"' EXIT
failures=0

mask() { sed -E 's#Date:[0-9]{2}/[0-9]{2}/[0-9]{2} Time:[0-9]{2}:[0-9]{2}:[0-9]{2}#Date:MM/DD/YY Time:HH:MM:SS#'; }

# compare CASE WHAT LINUX_FILE WINDOWS_FILE
differs() {
    if ! cmp -s "$2" "$3"; then
        echo "FAIL $1: $4 differ"; diff "$2" "$3" | head -20 || true
        failures=$((failures + 1))
    fi
}

# run_case NAME LOG INPUT ARGUMENT VARIABLE=VALUE...
#   the fixture is laid out by the function lay_out_NAME in $fixture;
#   LOG is the log's place under the fixture; the program starts in P:\WORK.
run_case() {
    name=$1 log=$2 input=$3 argument=$4
    shift 4
    for side in linux windows; do
        fixture="$work/$name-$side"
        mkdir -p "$fixture/p/WORK" "$fixture/q"
        "lay_out_$name"
        printf "$input" >"$fixture/stdin"
    done

    (cd "$work/$name-linux/p/WORK" &&
        env -i HALVARD_UI=stream "HALVARD_DRIVES=P=$work/$name-linux/p;Q=$work/$name-linux/q" "$@" \
            "$linux_program" $argument <../../stdin >../../stdout 2>../../stderr) || true

    rm -f $links
    ln -s "$work/$name-windows/p" "$WINEPREFIX/dosdevices/p:"
    ln -s "$work/$name-windows/q" "$WINEPREFIX/dosdevices/q:"
    settings=""
    for assignment in "$@"; do settings="${settings}set ${assignment}&& "; done
    (cd "$work/$name-windows" &&
        wine cmd /c "set HALVARD_UI=stream&& ${settings}cd /d P:\\WORK&& $windows_program $argument" \
            <stdin >stdout.crlf 2>stderr) || true
    tr -d '\r' <"$work/$name-windows/stdout.crlf" >"$work/$name-windows/stdout"

    for side in linux windows; do mask <"$work/$name-$side/stdout" >"$work/$name-$side/console"; done
    differs "$name" "$work/$name-linux/console" "$work/$name-windows/console" "console lines"
    if [ -n "$log" ]; then
        [ -f "$work/$name-linux/$log" ] || { echo "FAIL $name: the Linux program wrote no $log"; failures=$((failures + 1)); return; }
        mask <"$work/$name-linux/$log" | sed 's/$/\r/' >"$work/$name-linux/log.crlf"
        mask <"$work/$name-windows/$log" >"$work/$name-windows/log.crlf" 2>/dev/null || true
        differs "$name" "$work/$name-linux/log.crlf" "$work/$name-windows/log.crlf" "logs ($log)"
    fi
    echo "ran $name"
}

table='UNC$SYSTEM=p:\\cam\\system\nUnc$library=p:\\cam\\lib\nUnc$scratch=p:\\cam\\scratch\n'

lay_out_reference() {
    mkdir -p "$fixture/p/CAM/LIB" "$fixture/p/TEMP"
    printf "$table" >"$fixture/p/CAM/CONFIG.TBL"
}
lay_out_table_from_windows() {
    mkdir -p "$fixture/p/CAM/LIB" "$fixture/p/CAM/SYSTEM" "$fixture/p/CAM/SCRATCH"
    printf "$table" | sed 's/$/\r/' >"$fixture/p/CAM/CONFIG.TBL"
}
lay_out_numbered_user() {
    mkdir -p "$fixture/q/CAM"
    printf 'UNC$SYSTEM=q:\\cam\r\nUnc$library=q:\\cam\r\n' >"$fixture/q/CAM/CONFIG.T07"
}
lay_out_nothing() { :; }
lay_out_unattended() { mkdir -p "$fixture/q/LOGS"; }

run_case reference p/WORK/wdornik.log '\n' '' 'DARUVE=p:\cam' 'TMP=P:\TEMP' 'TEMP=P:\TEMP'
run_case table_from_windows p/WORK/wdornik.log '\n' '' 'DARUVE=P:\CAM' 'TMP=P:\TEMP' 'TEMP=Q:\TEMP'
run_case numbered_user p/WORK/wdornik.log 'typed text\n' '' 'DARUVE=Q:\CAM' 'REVEVA=7' 'TMP=P:\TEMP' 'TEMP=Q:\TEMP'
run_case nothing p/WORK/wdornik.log '' '' 'TMP=P:\TEMP' 'TEMP=P:\TEMP'
run_case unattended q/LOGS/wdornik.log '' 'nulqnsq' 'TEMP=Q:\LOGS' 'TMP=Q:\LOGS'

[ "$failures" -eq 0 ] || { echo "$failures differences"; exit 1; }
echo "all runs alike"
