#!/usr/bin/env bash
# Installs what is missing, builds Sulip and its default data, and starts it.
#
#   ./run.sh           with a display: the floating bar, the tray icon and a
#                      typing window to type Bangla into
#   ./run.sh --type    types standard input key by key and prints the result:
#                      echo "ami banglay gan gai" | ./run.sh --type
#   ./run.sh --type --layout Probhat
#   ./run.sh --help    the options and the installed layouts
#
# Without a display it always types standard input. The data root is
# build/ProgramData/Sulip unless ProgramData is set; the words you choose are
# learnt there, and the settings kept in build/config, between runs.
#
# When nothing changed since the last preparation (no file of the
# repository, no installed package, the same data root, still complete),
# Sulip starts at once; otherwise the build's output goes to build/run.log
# and only a failure shows it.
set -euo pipefail
cd "$(dirname "$0")"
repo=$(pwd)
# New build folders use Ninja, which compiles the sources of every target
# at once; make finishes each library before the sources of what uses it
# start, leaving cores idle. A folder made before keeps its generator.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
export ProgramData="${ProgramData:-$repo/build/ProgramData}"
export SULIP_CONFIG_DIR="${SULIP_CONFIG_DIR:-$repo/build/config}"
program="$repo/build/app/sulip"
data_root="$ProgramData/Sulip"
stamp="$repo/build/run.stamp"  # holds the data root it was prepared for
log="$repo/build/run.log"

prepared() {
  [ -x "$program" ] && [ -f "$stamp" ] || return 1
  [ "$(cat "$stamp")" = "$data_root" ] || return 1
  [ "$stamp" -nt /var/lib/dpkg/status ] || return 1
  local file
  for file in Dictionaries/Prebuilt/sulip_bn-BD.bin Dictionaries/Prebuilt/sulip_LM.bin Scripts/Traditional.sck; do
    [ -f "$data_root/$file" ] || return 1
  done
  # Any file of the repository changed since: build again.
  [ -z "$(find "$repo" \( -path "$repo/.git" -o -path "$repo/build*" -o -path "$repo/data/generated" \) -prune \
    -o -newer "$stamp" -type f -print -quit)" ]
}

prepare() {
  # Its output stays on the terminal: it may ask for a password.
  scripts/install-deps.sh >&2
  mkdir -p build
  rm -f "$stamp"
  # Dated before the build, so that a file changed while it runs is built
  # next time.
  echo "$data_root" >"$stamp.new"
  echo "Building Sulip and its data (output in build/run.log)..." >&2
  if ! {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
      cmake --build build -j "$(nproc)" --target sulip &&
      SULIP_BUILD_DIR="$repo/build" scripts/build-default-data.sh "$data_root"
  } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "The build failed; the whole output is in $log" >&2
    exit 1
  fi
  mv "$stamp.new" "$stamp"
}

prepared || prepare
exec "$program" "$@"
