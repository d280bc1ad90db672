#!/usr/bin/env bash
# Sets up a Debian 12 machine for Orvane, builds it, and then either starts it
# (./orvane.sh run) or runs every test (./orvane.sh test): once in a normal
# build and once built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target of tests/fuzz for a minute (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation clang libclang-rt-14-dev llvm-14)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {  # build dir, extra cmake arguments...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}

case "${1:-}" in
run)
    install_missing
    configure_and_build build
    exec ./build/orvane
    ;;
test)
    install_missing
    configure_and_build build -DORVANE_WERROR=ON
    ctest --test-dir build --output-on-failure
    configure_and_build build-sanitize -DORVANE_WERROR=ON -DORVANE_SANITIZE=address,undefined \
        -DORVANE_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
    ctest --test-dir build-sanitize --output-on-failure
    ORVANE_FUZZ_SEED=1 tools/fuzz.sh 60
    ;;
*)
    echo "usage: $0 run | test" >&2
    exit 2
    ;;
esac
