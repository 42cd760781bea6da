#!/usr/bin/env bash
# Sulip.exe started at the prefix's display scaling (scripts/test-win32.sh
# runs it at 144 DPI, 150 %, as most laptops are set): the bar shows, laid
# out at that DPI, and Bangla typed into notepad arrives. A picture of the
# bar goes to the shots folder.
#
#   test-win32-start.sh <wine> <Sulip folder> <probe.exe> <work> <shots> <dpi>
#
# Needs DISPLAY and WINEPREFIX set; the prefix gets the folder's data root.
set -uo pipefail

wine=$1
folder=$2
probe_exe=$3
work=$4
shots=$5
dpi=$6
exe="$folder/Sulip.exe"
settings='HKCU\Software\Inkwright\Sulip'

source "$(dirname "${BASH_SOURCE[0]}")/win32-checks.sh"
scaled() { echo $((($1 * dpi + 48) / 96)); }

root="$WINEPREFIX/drive_c/ProgramData/Sulip"
rm -rf "$root"
mkdir -p "$(dirname "$root")"
cp -a "$folder/ProgramData/Sulip" "$root"
mkdir -p "$root/Dictionaries/User"
"$wine" reg delete "$settings" /f >/dev/null 2>&1 || true
"$wine" reg add "$settings" /v appTheme /t REG_SZ /d "Sulip Light" /f >/dev/null 2>&1
bar_stays_opaque

"$wine" "$exe" >"$work/sulip-start.log" 2>&1 &
sulip_pid=$!
if probe wait TSulipDirectHWND 120 >/dev/null && wait_until 30 text_is TSulipDirectHWND 2 English; then
  pass "Sulip.exe starts at $dpi DPI and shows its bar"
  probe capture TSulipDirectHWND "Z:$(realpath "$shots" | tr / '\\')\\bar-english.bmp" >/dev/null ||
    fail "no picture of the bar"
  # The bar's buttons are 30 pixels square at 96 DPI, the layout button
  # 120 wide: all grow with the DPI, and the bar with them.
  read -r bar_left bar_top bar_right bar_bottom < <(probe rect TSulipDirectHWND)
  read -r switch_left switch_top _ switch_bottom < <(probe rect TSulipDirectHWND 1)
  read -r layout_left _ layout_right _ < <(probe rect TSulipDirectHWND 2)
  [ "$((bar_bottom - bar_top))" -eq "$(scaled 30)" ] && [ "$((switch_bottom - switch_top))" -eq "$(scaled 30)" ] &&
    [ "$((layout_right - layout_left))" -eq "$(scaled 120)" ] &&
    pass "the bar and its buttons are scaled to $dpi DPI" ||
    fail "at $dpi DPI the bar is $((bar_bottom - bar_top)) high, its switch $((switch_bottom - switch_top)), its layout button $((layout_right - layout_left)) wide; expected $(scaled 30), $(scaled 30), $(scaled 120)"

  # Centred at the top of the screen as the scaled bar it is.
  read -r screen_width _ < <(xdotool getdisplaygeometry)
  [ "$((bar_left + bar_right - screen_width))" -ge -1 ] && [ "$((bar_left + bar_right - screen_width))" -le 1 ] &&
    pass "the bar is centred at $dpi DPI" ||
    fail "at $dpi DPI the bar spans $bar_left to $bar_right on a screen $screen_width wide"

  "$wine" notepad >/dev/null 2>&1 &
  probe wait Notepad 60 >/dev/null || fail "notepad did not start"
  probe front Notepad >/dev/null
  keys_to_notepad || fail "notepad did not come to the front"
  sleep 1
  xdotool key F10
  wait_until 10 text_is TSulipDirectHWND 2 "Sulip Phonetic" || fail "F10 did not switch the bar to Bangla"
  xdotool type --delay 60 "ami "
  want=$(u '\u0986\u09AE\u09BF ')
  wait_until 10 notepad_is "$want" && pass "typed into notepad at $dpi DPI: $want" ||
    fail "at $dpi DPI notepad holds '$(probe notepad-text)', expected '$want'"
  # Exit, the tray menu's last entry.
  probe tray menu >/dev/null
  probe wait '#32768' 10 >/dev/null && probe menu-keys up return >/dev/null
  if took=$(milliseconds_until_gone "$sulip_pid"); then
    [ "$took" -le 1000 ] && pass "Exit in the tray menu ends Sulip.exe in $took ms" ||
      fail "Sulip.exe ended only $took ms after Exit in the tray menu"
  else
    fail "Sulip.exe still runs after Exit in the tray menu"
  fi
else
  fail "Sulip.exe showed no bar at $dpi DPI"
  cat "$work/sulip-start.log"
fi
"$wine" taskkill /f /im notepad.exe >/dev/null 2>&1 || true
"$wine" taskkill /f /im Sulip.exe >/dev/null 2>&1 || true
wait 2>/dev/null

if [ "$failures" -ne 0 ]; then
  echo "$failures Sulip.exe checks at $dpi DPI failed"
  exit 1
fi
echo "All Sulip.exe checks at $dpi DPI passed"
