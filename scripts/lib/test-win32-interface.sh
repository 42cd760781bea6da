#!/usr/bin/env bash
# Sulip.exe's windows under Wine: a click on the bar's switch, the
# suggestion window at notepad's caret, the tray icon's menu and its exit,
# and a picture of each window in the shots folder. Run by
# scripts/test-win32.sh once its display and Wine prefix stand.
#
#   test-win32-interface.sh <wine> <Sulip folder> <probe.exe> <work> <shots>
#
# Needs DISPLAY and WINEPREFIX set; the prefix gets the folder's data root.
set -uo pipefail

wine=$1
folder=$2
probe_exe=$3
work=$4
shots=$5
exe="$folder/Sulip.exe"
settings='HKCU\Software\Inkwright\Sulip'

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
u() { printf "$@"; }

probe() { timeout 60 "$wine" "$probe_exe" "$@"; }
windows_path() { echo "Z:$(echo "$1" | tr / '\\')"; }
# A picture of a window, as the screen shows it.
shot() {
  probe capture "$1" "$(windows_path "$PWD/$shots/$2.bmp")" || fail "no picture of $1 ($2)"
}
centre_of() {
  local left top right bottom
  read -r left top right bottom < <(probe "$@" | tr -d '\r') || return 1
  echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
click_control() {
  local at
  at=$(centre_of rect "$1" "$2") || { fail "no control $2 on $1"; return 1; }
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 1
}
open_menu_entry() {  # a control of the bar whose menu opens, then keys
  local control=$1
  shift
  click_control TSulipDirectHWND "$control" || return 1
  probe menu-keys "$@" || fail "no menu opened from bar control $control"
  sleep 2
}

root="$WINEPREFIX/drive_c/ProgramData/Sulip"
rm -rf "$root"
mkdir -p "$(dirname "$root")"
cp -a "$folder/ProgramData/Sulip" "$root"
mkdir -p "$root/Dictionaries/User"

start_sulip() {
  "$wine" "$exe" >"$work/sulip.log" 2>&1 &
  sulip_pid=$!
  probe wait TSulipDirectHWND 120 || { fail "Sulip.exe showed no bar"; cat "$work/sulip.log"; return 1; }
  sleep 2
}
stop_sulip() {
  kill "$sulip_pid" 2>/dev/null || true
  "$wine" taskkill /f /im Sulip.exe >/dev/null 2>&1 || true
  wait "$sulip_pid" 2>/dev/null || true
}

# --- Light style: the bar, the switch, suggestions at notepad's caret,
# the windows opened from the bar, the tray menu and its exit. ---
"$wine" reg delete "$settings" /f >/dev/null 2>&1 || true
"$wine" reg add "$settings" /v appTheme /t REG_SZ /d "Sulip Light" /f >/dev/null 2>&1
# The bar stays opaque: under Wine a faded (layered) bar took no clicks.
"$wine" reg add "$settings" /v enableOpacity /t REG_DWORD /d 0 /f >/dev/null 2>&1
if start_sulip; then
  shot TSulipDirectHWND bar-english
  # The language is remembered for the window in front, so the switch is
  # clicked while notepad, where the typing goes, is in front.
  "$wine" notepad >/dev/null 2>&1 &
  notepad_pid=$!
  probe wait Notepad 60 || fail "notepad did not start"
  sleep 1
  probe front Notepad
  sleep 1
  # The switch shows the language by its colour; the layout button beside
  # it names the layout in force, "English" while English is typed.
  before=$(probe text TSulipDirectHWND 2 | tr -d '\r')
  click_control TSulipDirectHWND 1
  sleep 1
  after=$(probe text TSulipDirectHWND 2 | tr -d '\r')
  [ "$before" = "English" ] && [ -n "$after" ] && [ "$after" != "$before" ] &&
    pass "a click on the switch changes the language: $before -> $after" ||
    fail "the layout button showed '$before' before a click on the switch and '$after' after it"
  sleep 3
  later=$(probe text TSulipDirectHWND 2 | tr -d '\r')
  [ "$later" = "$after" ] && pass "the language stays switched: one click, one change" ||
    fail "the layout button went on to '$later' after one click"
  shot TSulipDirectHWND bar-bangla
  probe front Notepad
  sleep 1
  xdotool type --delay 80 "ami"
  sleep 2
  if probe wait TwndSuggest 10; then
    read -r _ _ _ caret_bottom < <(probe caret | tr -d '\r')
    read -r list_left list_top list_right list_bottom < <(probe rect TwndSuggest | tr -d '\r')
    [ -n "${caret_bottom:-}" ] && [ "$list_top" -ge "$caret_bottom" ] &&
      pass "the suggestion window stands below notepad's caret ($list_top >= $caret_bottom)" ||
      fail "the suggestion window's top $list_top is not below the caret's bottom ${caret_bottom:-?}"
    front=$(probe foreground | tr -d '\r')
    [ "$front" = "Notepad" ] && pass "notepad keeps the focus while suggestions show" ||
      fail "the front window is '$front', not notepad"
    # The picture shows the list with the notepad line it belongs to.
    read -r pad_left pad_top _ _ < <(probe rect Notepad | tr -d '\r')
    import -window root -crop "$((list_right - pad_left + 20))x$((list_bottom - pad_top + 20))+$pad_left+$pad_top" \
      "$shots/suggestions-at-notepad-caret.png" || fail "no picture of the suggestions"
    xdotool key --delay 100 Down Down space
    sleep 1
    typed=$(probe notepad-text | tr -d '\r')
    [ -n "$typed" ] && [ "$typed" != "ami" ] && pass "arrows and Space typed a chosen row: $typed" ||
      fail "after Down Down Space notepad holds '$typed'"
  else
    fail "no suggestion window while typing 'ami' into notepad"
  fi
  "$wine" taskkill /f /im notepad.exe >/dev/null 2>&1 || true
  wait "$notepad_pid" 2>/dev/null || true

  # The windows of the bar's menus: settings, about, the layout viewer,
  # the on-screen keyboard and the converter.
  open_menu_entry 3 down return
  probe wait TwndSettings 20 && shot TwndSettings settings-light || fail "no settings window"
  probe close TwndSettings
  sleep 1
  open_menu_entry 4 down return
  probe wait TwndSulip 20 && shot TwndSulip about || fail "no about window"
  probe close TwndSulip
  open_menu_entry 2 up up return
  probe wait TwndKeyboardLayout 20 && shot TwndKeyboardLayout layout-viewer || fail "no layout viewer"
  probe close TwndKeyboardLayout
  open_menu_entry 2 up up up return
  probe wait TwndSulipOnScreenKeyaboard 20 && shot TwndSulipOnScreenKeyaboard on-screen-keyboard ||
    fail "no on-screen keyboard"
  probe close TwndSulipOnScreenKeyaboard
  open_menu_entry 3 down down return
  probe wait TwndEncodingConverter 20 && shot TwndEncodingConverter converter || fail "no converter"
  probe close TwndEncodingConverter

  # The tray icon's menu, as the shell reports a right click; Exit ends
  # the program with its learned words saved.
  probe tray menu
  sleep 2
  shot '#32768' tray-menu
  probe menu-keys up return
  if timeout 60 tail --pid="$sulip_pid" -f /dev/null; then
    pass "Exit in the tray menu ends Sulip.exe"
  else
    fail "Sulip.exe still runs after Exit in the tray menu"
  fi
  [ -s "$root/Dictionaries/User/user_candidates.map" ] && pass "the learned words were saved at exit" ||
    fail "no learned words saved at exit"
fi
stop_sulip

# --- Dark style: the settings window again. ---
"$wine" reg add "$settings" /v appTheme /t REG_SZ /d "Sulip Dark" /f >/dev/null 2>&1
if start_sulip; then
  shot TSulipDirectHWND bar-dark
  open_menu_entry 3 down return
  probe wait TwndSettings 20 && shot TwndSettings settings-dark || fail "no settings window in the dark style"
fi
stop_sulip

if [ "$failures" -ne 0 ]; then
  echo "$failures Sulip.exe interface checks failed"
  exit 1
fi
echo "All Sulip.exe interface checks passed"
