#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer, coverage on the toolkit-free core) and runs each
# for a bounded time. CI runs them for a minute each; run them for hours with
# a larger time, e.g.  tools/fuzz.sh 14400  (four hours per target).
#
# Usage: tools/fuzz.sh [seconds per target] [target...]   (default 60, all)
#   targets: TextToNumber NumberText CommandLine Model Lab
# Environment:
#   ORVANE_FUZZ_BUILD  build directory (default build-fuzz)
#   ORVANE_FUZZ_SEED   libFuzzer's seed; CI fixes it, by hand it defaults to a
#                      new one per run
#
# Each target starts from the checked-in seeds (tests/fuzz/corpus/TARGET) and
# the inputs it found in earlier runs (BUILD/corpus/TARGET, which grows from run
# to run). A failing input is kept as BUILD/artifacts/TARGET-crash-...; run the
# target on that file alone to see the failure again.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_PER_TARGET=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(TextToNumber NumberText CommandLine Model Lab)
BUILD=${ORVANE_FUZZ_BUILD:-$ROOT/build-fuzz}

echo "== building the fuzz targets in $BUILD"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON \
    -DORVANE_FUZZ=ON -DORVANE_TESTS=OFF -DORVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD" --target orvane_fuzz

seed_option=()
[ -n "${ORVANE_FUZZ_SEED:-}" ] && seed_option=(-seed="$ORVANE_FUZZ_SEED")
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

passed=0
failed=()
for target in "${TARGETS[@]}"; do
    corpus=$BUILD/corpus/$target
    mkdir -p "$corpus" "$BUILD/artifacts"
    echo "== fuzz_$target for ${SECONDS_PER_TARGET} s"
    if "$BUILD/tests/fuzz/fuzz_$target" "${seed_option[@]}" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -dict="$ROOT/tests/fuzz/orvane.dict" \
        -artifact_prefix="$BUILD/artifacts/$target-" "$corpus" "$ROOT/tests/fuzz/corpus/$target" \
        >"$BUILD/fuzz_$target.log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$BUILD/fuzz_$target.log" || true
        passed=$((passed + 1))
    else
        # The property or sanitizer report, and the input that caused it.
        grep -v -E '^(#[0-9]+|INFO:|MS:|\s*$)' "$BUILD/fuzz_$target.log" | tail -n 60
        failed+=("$target")
    fi
done

echo "fuzz: $passed passed, ${#failed[@]} failed"
if [ ${#failed[@]} -ne 0 ]; then
    echo "failing targets: ${failed[*]} (inputs in $BUILD/artifacts)" >&2
    exit 1
fi
