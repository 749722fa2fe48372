#!/bin/sh
# Configures and builds Inkwright into ./build (or $INKWRIGHT_BUILD_DIR).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${INKWRIGHT_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR" -j"${INKWRIGHT_JOBS:-2}"
