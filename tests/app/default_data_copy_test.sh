#!/usr/bin/env bash
# A data root copied as default data (the Windows package's) keeps the data
# and leaves out the words learnt while the program ran on this machine and
# the lock file its installs of layouts left.
#
#   default_data_copy_test.sh <scripts/lib/default-data.sh>
set -uo pipefail

source "$1"
source "$(dirname "$0")/checks.sh"

root="$work/used/Sulip"
mkdir -p "$root/Dictionaries/Prebuilt" "$root/Dictionaries/User" "$root/Keyboard Layouts"
echo dictionary >"$root/Dictionaries/Prebuilt/sulip_bn-BD.bin"
echo layout >"$root/Keyboard Layouts/Probhat.skbl"
echo '{"alomari":"learnt"}' >"$root/Dictionaries/User/user_candidates.map"
: >"$root/Keyboard Layouts/install.lock"

copy_default_data "$root" "$work/package/ProgramData/Sulip"
copy="$work/package/ProgramData/Sulip"
[ "$(cat "$copy/Dictionaries/Prebuilt/sulip_bn-BD.bin" 2>/dev/null)" = dictionary ] || fail "the dictionary was not copied"
[ "$(cat "$copy/Keyboard Layouts/Probhat.skbl" 2>/dev/null)" = layout ] || fail "the layout was not copied"
[ ! -e "$copy/Dictionaries/User" ] || fail "the learnt words were copied"
[ ! -e "$copy/Keyboard Layouts/install.lock" ] || fail "the installs' lock file was copied"
[ -f "$root/Dictionaries/User/user_candidates.map" ] || fail "the learnt words were taken from the data root itself"

finish
