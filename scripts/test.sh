#!/bin/sh
# Installs what is missing, builds, and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check-format.sh
./scripts/build.sh
BUILD_DIR="${INKWRIGHT_BUILD_DIR:-build}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2

# The fuzzers, briefly, on their seed corpora: a separate clang build with the sanitizers.
FUZZ_BUILD_DIR="${INKWRIGHT_FUZZ_BUILD_DIR:-build-fuzz-ci}"
cmake -S . -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DINKWRIGHT_FUZZ=ON \
    -DINKWRIGHT_BUILD_TESTS=OFF -DINKWRIGHT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$FUZZ_BUILD_DIR" --target fuzz -j"${INKWRIGHT_JOBS:-2}"
FUZZ_JOBS=2 ./fuzz/run_fuzzers.sh 14 "$FUZZ_BUILD_DIR"
