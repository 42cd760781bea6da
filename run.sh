#!/usr/bin/env bash
# Installs what is missing, builds Sulip and its default data, and starts it.
#
#   ./run.sh           with a display: the floating bar, the tray icon and a
#                      typing window to type Bangla into
#   ./run.sh --type    types standard input key by key and prints the result:
#                      echo "ami banglay gan gai" | ./run.sh --type
#   ./run.sh --type --layout Probhat
#
# Without a display it always types standard input. The data root is
# build/ProgramData/Sulip unless ProgramData is set; the words you choose are
# learnt there, and the settings kept in build/config, between runs.
set -euo pipefail
cd "$(dirname "$0")"
repo=$(pwd)

# Everything but the typed text goes to the standard error stream, so that
# the standard output of a typing run is the Bangla alone.
{
  scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target sulip
  export ProgramData="${ProgramData:-$repo/build/ProgramData}"
  SULIP_BUILD_DIR="$repo/build" scripts/build-default-data.sh "$ProgramData/Sulip"
} >&2

export ProgramData="${ProgramData:-$repo/build/ProgramData}"
export SULIP_CONFIG_DIR="${SULIP_CONFIG_DIR:-$repo/build/config}"
exec "$repo/build/app/sulip" "$@"
