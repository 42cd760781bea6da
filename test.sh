#!/usr/bin/env bash
# Builds Sulip and runs every test, then does it again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
repo=$(pwd)

scripts/install-deps.sh --tests

jobs=$(nproc)
build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
}

build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The end-to-end tests type with the default data, built from real sources
# by the project's own tools.
export SULIP_DEFAULT_DATA_ROOT="$repo/build/ProgramData/Sulip"
SULIP_BUILD_DIR="$repo/build" scripts/build-default-data.sh "$SULIP_DEFAULT_DATA_ROOT"

ctest --test-dir build --output-on-failure -j "$jobs"
# Pictures of every window in every style, left in build/screenshots.
QT_QPA_PLATFORM=offscreen build/tests/screenshots build/screenshots
# The Win32 platform layer, cross-compiled with mingw-w64 and run under Wine.
scripts/test-win32.sh

build build-asan -DCMAKE_BUILD_TYPE=Debug -DSULIP_SANITIZE=ON -DSULIP_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
