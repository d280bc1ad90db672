#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the acquisition timer on the real window under Xvfb:
#  1. measure_ticks (tools/MeasureTicks.cpp): the window on the xcb platform,
#     GA started, every tick counted for SECONDS; ticks per second, drift, gaps,
#     handler time, process CPU, memory and the FID graph's item count. Run
#     once with the start acquisition time and once with at=99999.
#  2. The orvane program itself, GA clicked with xdotool: its process CPU over
#     SECONDS, idle and acquiring, from /proc/<pid>/stat.
#
# Usage: tools/measure_ticks.sh [seconds]      (default 30)
# Environment: ORVANE_DISPLAY (default :98), ORVANE_BUILD (default build-bench).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_TO_RUN=${1:-30}
DISPLAY_NAME=${ORVANE_DISPLAY:-:98}
BUILD=${ORVANE_BUILD:-$ROOT/build-bench}
TOOL_BUILD=$BUILD/tools

XVFB_PID=
APP_PID=
cleanup() {
    if [[ -n $APP_PID ]]; then kill "$APP_PID" 2>/dev/null || true; fi
    if [[ -n $XVFB_PID ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT

echo "== building"
if [[ ! -f $BUILD/build.ninja ]]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DORVANE_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD" -j2 --target orvane >/dev/null
if [[ ! -f $TOOL_BUILD/build.ninja ]]; then
    cmake -S "$ROOT/tools" -B "$TOOL_BUILD" -G Ninja >/dev/null
fi
cmake --build "$TOOL_BUILD" -j2 --target measure_ticks >/dev/null

echo "== display $DISPLAY_NAME"
display_up() { DISPLAY=$DISPLAY_NAME xdpyinfo >/dev/null 2>&1 || DISPLAY=$DISPLAY_NAME xdotool getdisplaygeometry >/dev/null 2>&1; }
if display_up; then
    echo "using the X server already on $DISPLAY_NAME"
else
    Xvfb "$DISPLAY_NAME" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do display_up && break; sleep 0.1; done
    display_up || { echo "Xvfb did not start on $DISPLAY_NAME" >&2; exit 1; }
fi
export DISPLAY=$DISPLAY_NAME QT_QPA_PLATFORM=xcb

echo
echo "== measure_ticks, start acquisition time, ${SECONDS_TO_RUN} s"
"$TOOL_BUILD/measure_ticks" --seconds "$SECONDS_TO_RUN"
echo
echo "== measure_ticks, at=99999, ${SECONDS_TO_RUN} s"
"$TOOL_BUILD/measure_ticks" --seconds "$SECONDS_TO_RUN" --at 99999

# Process CPU seconds (user + system, all threads) from /proc/<pid>/stat.
HZ=$(getconf CLK_TCK)
cpu_seconds() {
    # Fields 14 and 15 after the parenthesised command name.
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    read -r -a f <<<"$stat"
    echo "scale=3; (${f[11]} + ${f[12]}) / $HZ" | bc
}
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
cpu_over() {  # pid seconds -> "cpu_seconds percent"
    local a b
    a=$(cpu_seconds "$1"); sleep "$2"; b=$(cpu_seconds "$1")
    echo "$(echo "$b - $a" | bc) $(echo "scale=2; 100 * ($b - $a) / $2" | bc)"
}

echo
echo "== orvane, GA clicked, ${SECONDS_TO_RUN} s"
"$BUILD/orvane" >/dev/null 2>&1 &
APP_PID=$!
# The main window among the program's X windows (Qt also makes small helper
# windows): the visible one of the client area's width.
main_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" --name Orvane 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if ((WIDTH >= 1000)); then echo "$id"; return; fi
    done
}
WID=
for _ in $(seq 50); do
    WID=$(main_window || true)
    [[ -n $WID ]] && break
    sleep 0.1
done
[[ -n $WID ]] || { echo "the Orvane window did not appear" >&2; exit 1; }
sleep 1
read -r idle_cpu idle_pct <<<"$(cpu_over "$APP_PID" 5)"
echo "idle 5 s            ${idle_cpu} s CPU = ${idle_pct} % of one core"
rss_before=$(rss_kib "$APP_PID")
# The GA button: twips (15480, 2400), 1095 x 375, i.e. pixels (1032, 160),
# 73 x 25; click its middle.
xdotool mousemove --window "$WID" 1068 172 click 1
sleep 0.2
read -r run_cpu run_pct <<<"$(cpu_over "$APP_PID" "$SECONDS_TO_RUN")"
rss_after=$(rss_kib "$APP_PID")
# The window as it stood at the end, to check that GA really started a scan.
import -display "$DISPLAY_NAME" -window "$WID" "$BUILD/measure_ticks_orvane.png" 2>/dev/null || true
echo "acquiring ${SECONDS_TO_RUN} s      ${run_cpu} s CPU = ${run_pct} % of one core"
echo "VmRSS before/after  ${rss_before} / ${rss_after} KiB"
echo "screenshot          $BUILD/measure_ticks_orvane.png"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
