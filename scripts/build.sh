#!/bin/sh
# Configures and builds Inkwright into ./build (or $INKWRIGHT_BUILD_DIR).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${INKWRIGHT_BUILD_DIR:-build}"
# A compiler cache makes a build after a small change or in a second checkout cheap on 2 cores.
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
    LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" $LAUNCHER >/dev/null
cmake --build "$BUILD_DIR" -j"${INKWRIGHT_JOBS:-2}"
