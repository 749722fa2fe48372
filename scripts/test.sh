#!/bin/sh
# Installs what is missing, builds, and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
BUILD_DIR="${INKWRIGHT_BUILD_DIR:-build}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
