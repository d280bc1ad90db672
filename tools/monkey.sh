#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lets the monkey loose on the window for a while: the monkey test of ui_tests
# run again and again, each run with a new seed, under the sanitizers when
# build-sanitize has been built, else in build-dev.
#
#   tools/monkey.sh [seconds, default 600] [events per run, default 20000]
#
# The log of every failed run is kept, with the line that replays it.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
events=${2:-20000}

binary=$root/build-sanitize/tests/ui_tests
[ -x "$binary" ] || binary=$root/build-dev/tests/ui_tests
if [ ! -x "$binary" ]; then
    echo "monkey: build ui_tests first (build-sanitize or build-dev)" >&2
    exit 2
fi
logs=$(mktemp -d "${TMPDIR:-/tmp}/orvane-monkey.XXXXXX")
echo "monkey: $binary, $events events a run, for $seconds s; failed runs kept in $logs"

deadline=$(( $(date +%s) + seconds ))
runs=0
failures=0
while [ "$(date +%s)" -lt "$deadline" ]; do
    seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
    log=$logs/seed-$seed.log
    if ORVANE_MONKEY_SEED=$seed ORVANE_MONKEY_EVENTS=$events QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
        "$binary" --gtest_filter='MonkeyTest.*' >"$log" 2>&1; then
        rm -f "$log"
    else
        failures=$((failures + 1))
        echo "monkey: seed $seed FAILED, log $log"
        echo "  replay: ORVANE_MONKEY_SEED=$seed ORVANE_MONKEY_EVENTS=$events QT_QPA_PLATFORM=offscreen $binary --gtest_filter='MonkeyTest.*'"
        grep -m1 -A3 -E 'Failure|ERROR: AddressSanitizer|runtime error' "$log" | sed 's/^/  /'
    fi
    runs=$((runs + 1))
done

echo "monkey: $runs runs, $failures failed"
[ "$failures" -eq 0 ]
