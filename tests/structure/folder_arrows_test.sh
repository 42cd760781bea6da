#!/usr/bin/env bash
# The arrows between the source folders: which folder's code may include or
# link which other folder's. A new arrow must be added to the table below on
# purpose, and every arrow runs one way: the table itself may hold no cycle
# (a folder reaching itself through its rows), so an arrow back up (an
# engine into core/ or ui/, say) fails here. Also: only the drawing and
# platform folders include Qt or Win32 headers.
#
#   folder_arrows_test.sh <source folder>
set -uo pipefail
cd "${1:-$(dirname "$0")/../..}"

# folder: the folders its code may include and its libraries may link (its
# own is always allowed), each row below the rows it names. app/, tests/,
# tools/ and bench/ stand on top and are not listed.
allowed=(
  "platform:"
  "platform/simulated: platform"
  "platform/win32: platform"
  "toolkit: platform"
  "toolkit/qt: toolkit platform platform/simulated"
  "toolkit/win32: toolkit platform platform/win32"
  "core/base: platform"
  "decoder: platform"
  "dictionaries: core/base platform"
  "layouts: core/base platform toolkit"
  "phonetic: core/base decoder dictionaries layouts platform toolkit"
  "fixedlayout: core/base dictionaries layouts platform toolkit"
  "core: core/base decoder dictionaries fixedlayout layouts phonetic platform toolkit"
  "ui: core core/base decoder dictionaries fixedlayout layouts phonetic platform toolkit"
)
qt_folders='^(toolkit/qt/|app/qt/|tests/qt/|tests/screenshots/|bench/qt_)'
win32_folders='^(platform/win32|toolkit/win32|app/win32|tests/win32[a-z]*)/'

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Sets $owner: the folder a source path belongs to, a subfolder that has a
# row of its own (toolkit/qt) else the top folder. No subshell: it runs for
# every include.
subfolders=()
for row in "${allowed[@]}"; do [[ "${row%%:*}" == */* ]] && subfolders+=("${row%%:*}"); done
folder_of() {
  local sub
  for sub in "${subfolders[@]}"; do
    [[ "$1" == "$sub"/* ]] && { owner=$sub; return; }
  done
  owner=${1%%/*}
}

declare -A permitted
for row in "${allowed[@]}"; do permitted[${row%%:*}]=" ${row%%:*} ${row#*:} "; done

# The table is a plan with one way up: no folder reaches itself through the
# rows it may use.
for row in "${allowed[@]}"; do
  start=${row%%:*}
  read -ra queue <<<"${row#*:}"
  seen=" "
  while [ "${#queue[@]}" -gt 0 ]; do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    if [ "$next" = "$start" ]; then
      fail "the table lets $start/ reach itself: an arrow runs back up"
      break
    fi
    [[ "$seen" == *" $next "* ]] && continue
    seen+="$next "
    read -ra further <<<"${permitted[$next]:+${permitted[$next]# $next }}"
    queue+=("${further[@]}")
  done
done
listed_folders=()
for row in "${allowed[@]}"; do [[ "${row%%:*}" == */* ]] || listed_folders+=("${row%%:*}"); done

# Every quoted include of the listed folders, as "file:included path".
while IFS=: read -r file target; do
  folder_of "$file"
  from=$owner
  [ -n "${permitted[$from]:-}" ] || continue
  folder_of "$target"
  [ -d "$owner" ] || continue
  [[ "${permitted[$from]}" == *" $owner "* ]] || fail "$file includes $target: $from/ may not reach into $owner/"
done < <(grep -rE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${listed_folders[@]}" |
           sed -E 's/^([^:]+):.*"([^"]+)".*/\1:\2/' | sort)

# Each folder's libraries link only what it may include.
for from in "${!permitted[@]}"; do
  cmake_file=$from/CMakeLists.txt
  [ -f "$cmake_file" ] || continue
  for library in $(grep -v '^[[:space:]]*#' "$cmake_file" | grep -oE '\bsulip_[a-z0-9_]+\b' | sort -u); do
    name=${library#sulip_}
    to=${name/_//}
    [ -d "$to" ] || to=${name%%_*}
    [ -f "$to/CMakeLists.txt" ] && [ "$to" != "$from" ] || continue
    [[ "${permitted[$from]}" == *" $to "* ]] || fail "$cmake_file links $library: $from/ may not depend on $to/"
  done
done

# Qt and the Win32 API stay behind the drawing and platform folders.
while IFS= read -r hit; do
  file=${hit%%:*}
  file=${file#./}
  [[ "$file" =~ $qt_folders ]] || fail "$hit: Qt is used only in toolkit/qt/ and what draws with it"
done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z]*(/[A-Za-z]+)?>' \
           platform toolkit core layouts phonetic dictionaries decoder fixedlayout ui app tools bench tests 2>/dev/null)
while IFS= read -r hit; do
  file=${hit%%:*}
  [[ "$file" =~ $win32_folders ]] || fail "$hit: the Win32 API is used only in the win32/ folders"
done < <(grep -rniE --include='*.cpp' --include='*.h' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows|winuser|winbase|shellapi|shlobj|objbase|ole2|oleacc|uiautomation|dwmapi|winhttp|commctrl)\.h>' \
           platform toolkit core layouts phonetic dictionaries decoder fixedlayout ui app tools bench tests 2>/dev/null)

if [ "$failures" -ne 0 ]; then
  echo "$failures arrow(s) out of place"
  exit 1
fi
echo "every arrow between the folders is in the table"
