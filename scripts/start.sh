#!/bin/sh
# Installs what is missing, builds, and starts Inkwright.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
BUILD_DIR="${INKWRIGHT_BUILD_DIR:-build}"
exec "$BUILD_DIR/bin/inkwright" "$@"
