#!/usr/bin/env bash
# ./run.sh as people use it, over stand-ins for the package check, CMake,
# the data build and the program: a second start with nothing changed goes
# straight to the program; a changed file, a new package or an incomplete
# data root prepares again; the build's output stays off the terminal.
#
#   run_script_test.sh <run.sh>
set -uo pipefail

run_script=$1
source "$(dirname "$0")/checks.sh"

# A repository with run.sh and stand-ins that log their calls.
repo="$work/repo"
calls="$work/calls"
mkdir -p "$repo/scripts" "$repo/app" "$work/bin"
cp "$run_script" "$repo/run.sh"
echo "int main() {}" >"$repo/app/main.cpp"
cat >"$repo/scripts/install-deps.sh" <<'STUB'
#!/usr/bin/env bash
echo deps >>"$CALLS"
STUB
cat >"$repo/scripts/build-default-data.sh" <<'STUB'
#!/usr/bin/env bash
echo data >>"$CALLS"
echo "7746 rows"
mkdir -p "$1/Dictionaries/Prebuilt" "$1/Scripts"
touch "$1/Dictionaries/Prebuilt/sulip_bn-BD.bin" "$1/Dictionaries/Prebuilt/sulip_LM.bin" "$1/Scripts/Traditional.sck"
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $1" >>"$CALLS"
echo "[100%] Built target sulip"
if [ "$1" = --build ]; then
  mkdir -p build/app
  printf '#!/bin/sh\necho "sulip $*"\n' >build/app/sulip
  chmod +x build/app/sulip
fi
STUB
chmod +x "$repo/run.sh" "$repo/scripts/"*.sh "$work/bin/cmake"
export PATH="$work/bin:$PATH" CALLS="$calls"
unset ProgramData SULIP_CONFIG_DIR

# start <expected calls, space-separated>: runs ./run.sh --type; its
# standard output must be the program's alone.
start() {
  local expected=$1 out
  : >"$calls"
  out=$("$repo/run.sh" --type 2>"$work/stderr")
  [ "$out" = "sulip --type" ] || fail "standard output was '$out'"
  [ "$(tr '\n' ' ' <"$calls" | sed 's/ $//')" = "$expected" ] ||
    fail "expected '$expected', ran '$(tr '\n' ' ' <"$calls")'"
  if grep -q 'rows\|Built target' "$work/stderr"; then fail "the build's output reached the terminal"; fi
}

start "deps cmake -S cmake --build data"
grep -q '7746 rows' "$repo/build/run.log" || fail "the build's output is not in build/run.log"
start ""
sleep 1.1  # file times of a second's resolution
touch "$repo/app/main.cpp"
start "deps cmake -S cmake --build data"
start ""
rm "$repo/build/ProgramData/Sulip/Scripts/Traditional.sck"
start "deps cmake -S cmake --build data"
ProgramData="$work/elsewhere" start "deps cmake -S cmake --build data"

finish
