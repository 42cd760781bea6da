#!/usr/bin/env bash
# Runs the tests of the code that more than one thread goes through under
# ThreadSanitizer: the Qt interface (the typing window beside the
# suggestion-placement worker), the phonetic and fixed-layout suggestion
# workers, the toolkit's threads and hand-overs, and the interface's
# windows and update check.
#   scripts/test-tsan.sh [build-folder]      (default: build-tsan)
# Exits non-zero on any failure or data race. The default data root
# ($SULIP_DEFAULT_DATA_ROOT, else build/ProgramData/Sulip) is used when it
# exists, for the tests that type with it.
# From scratch on 8 idle cores it takes about 10 minutes, most of it the
# build; the test runs take about 2 minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
dir=${1:-build-tsan}
jobs=${SULIP_JOBS:-$(nproc)}
suites=(test_toolkit test_phonetic test_fixedlayout test_ui test_qt)

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSULIP_TSAN=ON -DSULIP_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target "${suites[@]}"

if [ -z "${SULIP_DEFAULT_DATA_ROOT:-}" ] && [ -d "$repo/build/ProgramData/Sulip" ]; then
  export SULIP_DEFAULT_DATA_ROOT="$repo/build/ProgramData/Sulip"
fi
# A lock folder of its own, so that a running Sulip changes nothing here.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="suppressions=$repo/scripts/tsan.supp halt_on_error=1 abort_on_error=0 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"

failed=()
for suite in "${suites[@]}"; do
  echo "== $suite"
  if ! "$dir/tests/$suite" --gtest_brief=1; then
    failed+=("$suite")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "ThreadSanitizer runs failed: ${failed[*]}" >&2
  exit 1
fi
echo "ThreadSanitizer: no data race in ${suites[*]}"
