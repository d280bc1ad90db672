#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the real window offscreen in a chosen state to PNG (tools/Screenshot.cpp).
# The README's picture and the AppStream screenshots are packaging/screenshots/*.png,
# remade with this script whenever the window changes:
#
#   tools/screenshot.sh                      all three states into packaging/screenshots/
#   tools/screenshot.sh STATE [FILE.png]     one state: startup, acquisition or map
#
# Environment: ORVANE_TOOLS_BUILD, the build folder of tools/ (default build-tools).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ORVANE_TOOLS_BUILD:-$ROOT/build-tools}
STATES=(startup acquisition map)

if [[ $# -gt 2 || ( $# -ge 1 && ! " ${STATES[*]} " =~ " $1 " ) ]]; then
    echo "usage: $0 [startup|acquisition|map [FILE.png]]" >&2
    exit 2
fi

quietly() {  # command...: its output only when it fails
    local log
    log=$(mktemp)
    "$@" >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; return 1; }
    rm -f "$log"
}
if [[ ! -f $BUILD/build.ninja ]]; then
    quietly cmake -S "$ROOT/tools" -B "$BUILD" -G Ninja
fi
quietly cmake --build "$BUILD" -j2 --target screenshot

render() {  # state file
    mkdir -p "$(dirname "$2")"
    QT_QPA_PLATFORM=offscreen "$BUILD/screenshot" "$1" "$2"
    echo "$2"
}

if [[ $# -eq 0 ]]; then
    for state in "${STATES[@]}"; do render "$state" "$ROOT/packaging/screenshots/$state.png"; done
else
    render "$1" "${2:-$ROOT/packaging/screenshots/$1.png}"
fi
