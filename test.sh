#!/usr/bin/env bash
# The whole check, as CI runs it on a fresh clone (.ci/run calls this).
#
# Every test runs once, in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. The optimised build in build/ makes only what
# needs optimised code or what a person uses from it: the program (run.sh
# uses the same folder), the default data, the screenshots and the
# benchmarks (built, so that they keep compiling; they run by hand).
#
# Each stage below is one function; the end prints each stage's time and a
# closing line, and the exit status is non-zero when any stage failed.
set -uo pipefail
cd "$(dirname "$0")"
repo=$(pwd)
jobs=$(nproc)
# New build folders use Ninja, which compiles the sources of every target
# at once; make finishes each library before the sources of what uses it
# start, leaving cores idle. A folder made before keeps its generator.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

# The end-to-end tests type with the default data, built from real sources
# by the project's own tools.
export SULIP_DEFAULT_DATA_ROOT="$repo/build/ProgramData/Sulip"

stage_deps() {
  scripts/install-deps.sh --tests
}

# The program, its data builders, the screenshot program and the benchmarks,
# optimised; no test programs.
stage_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSULIP_BUILD_BENCHMARKS=ON
  cmake --build build -j "$jobs" --target sulip screenshots sulip_benchmarks
}

stage_data() {
  SULIP_BUILD_DIR="$repo/build" scripts/build-default-data.sh "$SULIP_DEFAULT_DATA_ROOT"
}

# Pictures of every window in every style, left in build/screenshots.
stage_screenshots() {
  QT_QPA_PLATFORM=offscreen build/tests/screenshots build/screenshots
}

# Every test program, sanitized. Line tables (-g1) are all a sanitizer's
# report needs, and make the build and its links much lighter. The test
# sources compile a batch at a time, which reads the headers they share once
# per batch. The built-in word table is the one the optimised build
# generated from the same sources.
stage_build_asan() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DSULIP_SANITIZE=ON -DSULIP_BUILD_BENCHMARKS=OFF -DSULIP_UNITY_TESTS=ON \
    -DSULIP_BUILTIN_WORDS="$repo/build/dictionaries/generated/builtin_words.tsv"
  cmake --build build-asan -j "$jobs" --target sulip_tests
}

# The tool windows' pictures that the Qt tests take join the others in
# build/screenshots. One test per core: a test that waits on a local
# server skips itself when the server is slow to start, and more at once
# on a busy machine made that happen.
stage_tests() {
  SULIP_SCREENSHOT_DIR="$repo/build/screenshots" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs"
}

# The Win32 platform layer, cross-compiled with mingw-w64 and run under Wine.
stage_win32() {
  scripts/test-win32.sh
}

stages=(deps build data screenshots build_asan tests win32)

# --- Running the stages and timing them ---------------------------------

names=() walls=() cpus=() results=()
started=$SECONDS
current=

# Sets $cpu: the CPU seconds (user and system) of every child finished so
# far. `times` must run in this shell itself, not in a command substitution.
times_file=$(mktemp)
children_cpu() {
  times >"$times_file"
  cpu=$(awk 'NR == 2 {
               total = 0
               for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); total += p[1] * 60 + p[2] }
               printf "%d\n", total
             }' "$times_file")
}

clock() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

summary() {
  local status=$?
  rm -f "$times_file"
  # Ended inside a stage (an interrupt): never a pass.
  if [ -n "$current" ] && [ "$status" -eq 0 ]; then status=1; fi
  echo
  echo "== Stage times ($jobs cores; load $(cut -d' ' -f1-3 /proc/loadavg))"
  local i
  for i in "${!names[@]}"; do
    printf '  %-12s %8s   cpu %8s   %s\n' "${names[$i]}" "$(clock "${walls[$i]}")" "$(clock "${cpus[$i]}")" "${results[$i]}"
  done
  printf '  %-12s %8s\n' total "$(clock $((SECONDS - started)))"
  if [ "$status" -eq 0 ]; then
    echo "test.sh: PASSED, ${#names[@]} stages in $(clock $((SECONDS - started)))"
  else
    echo "test.sh: FAILED in stage ${current:-${names[-1]:-start}} (exit $status) after $(clock $((SECONDS - started)))"
  fi
  exit "$status"
}
trap summary EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for name in "${stages[@]}"; do
  current=$name
  echo "== Stage: $name"
  wall_start=$SECONDS
  children_cpu
  cpu_start=$cpu
  # A subshell of its own, outside any condition, so that `set -e` holds
  # inside every stage function.
  (set -e; "stage_$name")
  status=$?
  names+=("$name")
  walls+=($((SECONDS - wall_start)))
  children_cpu
  cpus+=($((cpu - cpu_start)))
  if [ "$status" -ne 0 ]; then
    results+=("FAILED (exit $status)")
    exit "$status"
  fi
  results+=(ok)
  echo "== Stage $name done in $(clock "${walls[-1]}") (cpu $(clock "${cpus[-1]}"))"
  current=
done
