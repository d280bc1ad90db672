#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Orvane, builds it, and then:
#   ./orvane.sh run    starts the desktop program;
#   ./orvane.sh web    builds the web page and serves it at http://127.0.0.1:8000/
#                      (port from ORVANE_PORT);
#   ./orvane.sh scorm  builds the web page as a SCORM 1.2 package for learning
#                      platforms: build-web/orvane-scorm12.zip;
#   ./orvane.sh test   runs every test: the desktop build, again built with
#                      AddressSanitizer and UndefinedBehaviorSanitizer, the web
#                      build (its core tests under Node, the page in Chromium),
#                      then each fuzz target of tests/fuzz for a minute (clang,
#                      libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"

# The window tests read the graphs' SVG drawings back with Qt's SVG module
# (qt6-svg-dev). The desktop's second line builds and checks the Debian
# package: icons rendered from the SVG, dpkg-shlibdeps (dpkg-dev, file),
# lintian and the two metadata validators. The Lab's Fourier transform and
# fits come from Eigen (libeigen3-dev), header-only, in both builds. The
# catalogues are compiled with gettext's tools; Chinese, Japanese and Arabic
# are shown with the Noto fonts, which the page takes subsets of (fonttools,
# with brotli for WOFF2); its icons for installing it are drawn from the SVG
# like the desktop's (librsvg2-bin).
desktop_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev
                  libbenchmark-dev libeigen3-dev fonts-liberation gettext fonts-noto-cjk fonts-noto-core qt6-translations-l10n
                  librsvg2-bin dpkg-dev file lintian appstream desktop-file-utils)
# The fuzz targets: clang with its fuzzer runtime, and the symbolizer for
# readable reports.
fuzz_packages=(clang libclang-rt-14-dev llvm-14)
# The teacher's page draws its QR code with an npm package, which the build
# installs with npm ci.
web_packages=(cmake ninja-build emscripten googletest libeigen3-dev fonts-liberation nodejs gettext
              fonts-noto-cjk fonts-noto-core fonttools python3-brotli npm librsvg2-bin)
browser_packages=(chromium npm)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Node.js may come from outside Debian with npm inside it.
    if command -v npm >/dev/null; then
        local kept=()
        for p in "${missing[@]}"; do [ "$p" = npm ] || kept+=("$p"); done
        missing=("${kept[@]+"${kept[@]}"}")
    fi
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

build_web() {  # extra cmake arguments...
    # Debian's emscripten finds its JavaScript optimiser's parser there.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCHMARKS=OFF "$@" >/dev/null
    cmake --build build-web
}

case "${1:-}" in
run)
    install_missing "${desktop_packages[@]}"
    configure_and_build build
    exec ./build/orvane
    ;;
web)
    install_missing "${web_packages[@]}"
    build_web -DORVANE_TESTS=OFF
    exec node tools/serve.mjs build-web/site "${ORVANE_PORT:-8000}"
    ;;
scorm)
    install_missing "${web_packages[@]}"
    build_web -DORVANE_TESTS=OFF
    echo "The SCORM 1.2 package: $PWD/build-web/orvane-scorm12.zip"
    ;;
test)
    install_missing "${desktop_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}" "${fuzz_packages[@]}"
    configure_and_build build -DORVANE_WERROR=ON
    ctest --test-dir build --output-on-failure
    # The package tests ran above; the sanitized build would only make the same
    # package again.
    configure_and_build build-sanitize -DORVANE_WERROR=ON -DORVANE_SANITIZE=address,undefined \
        -DORVANE_BENCHMARKS=OFF -DORVANE_PACKAGE_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug
    ctest --test-dir build-sanitize --output-on-failure
    # The page's tests drive Chromium with the pinned puppeteer-core.
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
    build_web -DORVANE_WERROR=ON -DORVANE_TESTS=ON
    ctest --test-dir build-web --output-on-failure
    ORVANE_FUZZ_SEED=1 tools/fuzz.sh 60
    ;;
*)
    echo "usage: $0 run | web | scorm | test" >&2
    exit 2
    ;;
esac
