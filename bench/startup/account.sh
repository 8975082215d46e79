#!/bin/sh
# The start-up account: where the time (perf, CPU per phase) and the resident memory (by
# mapping, at the first frame) go, for the window program against the label in a window of
# its size. Each program starts STARTS times under one Xvfb, with first_frame_hook ending
# it at its first frame.
#
#   bench/startup/account.sh [BUILD_DIR] [STARTS] [DISPLAY_NUMBER] [EARLIER_PROGRAM]
#     defaults: build/default, 9, the first free display; EARLIER_PROGRAM, another build of
#     the window program, gets a column of its own
# Needs perf and Xvfb; for the heap by call site run heaptrack on the same command line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/default}" && pwd)
starts=${2:-9}
number=${3:-}
earlier=${4:-}
rate=4000
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM

exec 3>"$work/display"
if [ -n "$number" ]; then
    Xvfb ":$number" -screen 0 1920x1200x24 -noreset -nolisten tcp -displayfd 3 >/dev/null 2>&1 &
else
    Xvfb -screen 0 1920x1200x24 -noreset -nolisten tcp -displayfd 3 >/dev/null 2>&1 &
fi
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n 1 "$work/display")"

hook="$build/bench/startup/libfirst_frame_hook.so"
record() { # NAME PROGRAM [ARGUMENT]
    name=$1; shift
    : >"$work/$name.perf.txt"
    for i in $(seq 0 "$starts"); do  # start 0 warms the caches and is not counted
        DISPLAY=$display LC_NUMERIC=ru_RU.UTF-8 LD_PRELOAD=$hook FIRST_FRAME_REPORT_FD=1 \
            FIRST_FRAME_SMAPS="$work/$name.smaps.$i" \
            perf record -q -F $rate --call-graph dwarf,32768 -o "$work/perf.data" "$@" >/dev/null 2>&1
        if [ "$i" -eq 0 ]; then rm -f "$work/$name.smaps.0"; continue; fi
        perf script -i "$work/perf.data" -F pid,tid,ip,sym,dso 2>/dev/null >>"$work/$name.perf.txt"
    done
}
record label_window "$build/bench/startup/bench_startup_floor" --main-window-size
names="label_window"
if [ -n "$earlier" ]; then
    record earlier "$earlier"
    names="$names earlier"
fi
record quorvatex "$build/ui/quorvatex"
python3 "$here/account.py" "$rate" "$starts" "$work" $names quorvatex
