#!/usr/bin/env bash
# Sulip.exe's drawn windows under Wine, as a person uses them: the bar's
# language switch, the suggestion window at notepad's caret and its rows
# chosen with the arrow keys, the windows the bar opens, Apply in the
# settings window, and the tray icon's menu with its Exit. Captures of the
# splash as it stood while the start-up loaded, the bar, its menu, the tray
# menu and the suggestion window go to the shots folder. Run by scripts/test-win32.sh once its display and Wine prefix
# stand.
#
#   test-win32-interface.sh <wine> <Sulip folder> <probe.exe> <work> <shots>
#
# Needs DISPLAY and WINEPREFIX set; the prefix gets the folder's data root.
# Every wait is on a condition, with a time limit.
set -uo pipefail

wine=$1
folder=$2
probe_exe=$3
work=$4
shots=$5
exe="$folder/Sulip.exe"
settings='HKCU\Software\Inkwright\Sulip'

source "$(dirname "${BASH_SOURCE[0]}")/win32-checks.sh"

windows_path() { echo "Z:$(echo "$1" | tr / '\\')"; }

# A picture of a shown window, as the screen shows it.
shot() {
  probe capture "$1" "$(windows_path "$PWD/$shots/$2.bmp")" >/dev/null || fail "no picture of $1 ($2)"
}
root="$WINEPREFIX/drive_c/ProgramData/Sulip"
rm -rf "$root"
mkdir -p "$(dirname "$root")"
cp -a "$folder/ProgramData/Sulip" "$root"
mkdir -p "$root/Dictionaries/User"

sulip_pid=
notepad_pid=
start_sulip() {
  "$wine" "$exe" >"$work/sulip.log" 2>&1 &
  sulip_pid=$!
  # The splash stands, drawn with its controls, while the dictionary loads:
  # the last picture of it before it goes is kept.
  probe capture-while-loading TstarterGUI "$(windows_path "$PWD/$shots/splash-start.bmp")" >/dev/null
  case $? in
    0) pass "the splash is drawn while the start-up loads" ;;
    2) fail "the splash stood undrawn while the start-up loaded (it or a control is one colour in splash-start)" ;;
    *) fail "no picture of the splash during the start-up" ;;
  esac
  probe wait TSulipDirectHWND 120 >/dev/null || { fail "Sulip.exe showed no bar"; cat "$work/sulip.log"; return 1; }
  # The layout button names the language once the start-up is through.
  wait_until 30 text_is TSulipDirectHWND 2 English || fail "the bar's layout button never showed 'English'"
}
stop_all() {
  "$wine" taskkill /f /im notepad.exe >/dev/null 2>&1 || true
  "$wine" taskkill /f /im Sulip.exe >/dev/null 2>&1 || true
  wait "$sulip_pid" "$notepad_pid" 2>/dev/null || true
}

"$wine" reg delete "$settings" /f >/dev/null 2>&1 || true
"$wine" reg add "$settings" /v appTheme /t REG_SZ /d "Sulip Light" /f >/dev/null 2>&1
bar_stays_opaque
if ! start_sulip; then
  stop_all
  echo "$failures Sulip.exe interface checks failed"
  exit 1
fi
shot TSulipDirectHWND bar-english

# Notepad writes with the Bangla font, so that its line in the picture
# reads.
"$wine" reg add 'HKCU\Software\Microsoft\Notepad' /v lfFaceName /t REG_SZ /d "Lohit Bengali" /f >/dev/null 2>&1
"$wine" notepad >/dev/null 2>&1 &
notepad_pid=$!
probe wait Notepad 60 >/dev/null || fail "notepad did not start"
probe front Notepad >/dev/null
keys_to_notepad || fail "notepad did not come to the front"

# --- The switch: each click changes the language once. The language is
# remembered for the window in front, so notepad, where the typing goes,
# stays in front. The layout button beside the switch names the layout in
# force, "English" while English is typed. ---
switch_clicks=(
  # the layout button's caption after the click
  "Sulip Phonetic"
  "English"
  "Sulip Phonetic"
)
for want in "${switch_clicks[@]}"; do
  before=$(probe text TSulipDirectHWND 2)
  click_control TSulipDirectHWND 1 || break
  if wait_until 10 text_is TSulipDirectHWND 2 "$want"; then
    # One click, one change: the caption holds while the bar's timers run.
    sleep 1
    later=$(probe text TSulipDirectHWND 2)
    [ "$later" = "$want" ] && pass "a click on the switch: '$before' -> '$want'" ||
      fail "after one click on the switch the caption went on from '$want' to '$later'"
  else
    fail "a click on the switch left the caption '$(probe text TSulipDirectHWND 2)', expected '$want'"
  fi
  front=$(probe foreground)
  [ "$front" = Notepad ] || fail "a click on the switch took the focus from notepad to '$front'"
done
shot TSulipDirectHWND bar-bangla

# --- Suggestions at notepad's caret: the window shows below the caret
# while notepad keeps the focus; the arrow keys move the chosen row and
# Space types it. For "ami" the rows begin with the first Bangla reading,
# the Latin word itself and the long-i spelling. ---
suggestion_rows=(
  # typed | keys | what notepad then holds
  "ami|Down Up space|$(u '\u0986\u09AE\u09BF ')"
  "bangla|Down Down Up Up space|$(u '\u09AC\u09BE\u0982\u09B2\u09BE ')"
  "ami|Down Down space|$(u '\u0986\u09AE\u09C0 ')"
)
pictured=
for row in "${suggestion_rows[@]}"; do
  IFS='|' read -r typed keys want <<<"$row"
  probe clear-notepad >/dev/null
  probe front Notepad >/dev/null
  keys_to_notepad || fail "notepad did not come to the front"
  xdotool type --delay 60 "$typed"
  if ! probe wait TwndSuggest 10 >/dev/null; then
    fail "no suggestion window while typing '$typed' into notepad"
    continue
  fi
  # The window follows the caret as the letters arrive: its place is read
  # once it holds still.
  wait_until 5 bash -c '[ "$(timeout 30 "$0" "$1" rect TwndSuggest)" = "$(sleep 0.3; timeout 30 "$0" "$1" rect TwndSuggest)" ]' \
    "$wine" "$probe_exe" || true
  read -r _ _ _ caret_bottom < <(probe caret)
  read -r list_left list_top list_right list_bottom < <(probe rect TwndSuggest)
  [ -n "${caret_bottom:-}" ] && [ "${list_top:-0}" -ge "$caret_bottom" ] &&
    pass "'$typed': the suggestion window stands below notepad's caret ($list_top >= $caret_bottom)" ||
    fail "'$typed': the suggestion window's top ${list_top:-?} is not below the caret's bottom ${caret_bottom:-?}"
  front=$(probe foreground)
  [ "$front" = Notepad ] && pass "'$typed': notepad keeps the focus while suggestions show" ||
    fail "'$typed': the front window is '$front', not notepad"
  if [ -z "$pictured" ]; then
    # The list with the notepad line it belongs to. Without a window
    # manager X keeps notepad, brought to the front last, over the list
    # that Windows keeps above it (a topmost window): the list's X window
    # is raised for the picture.
    for x_window in $(xdotool search --onlyvisible --classname sulip.exe 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$x_window")"
      [ "$X" = "$list_left" ] && [ "$Y" = "$list_top" ] && xdotool windowraise "$x_window"
    done
    read -r pad_left pad_top _ _ < <(probe rect Notepad)
    import -window root -crop "$((list_right - pad_left + 20))x$((list_bottom - pad_top + 20))+$pad_left+$pad_top" \
      "$shots/suggestions-at-notepad-caret.png" || fail "no picture of the suggestions"
    pictured=yes
  fi
  # shellcheck disable=SC2086
  xdotool key --delay 100 $keys
  if wait_until 10 notepad_is "$want"; then
    pass "'$typed', $keys: notepad holds '$want'"
  else
    fail "'$typed', $keys: notepad holds '$(probe notepad-text)', expected '$want'"
  fi
done

# --- The bar's menus: the layout menu pictured, and each window the
# menus open. ---
if open_bar_menu 2; then
  shot '#32768' bar-menu
  menu_keys escape || fail "the bar's layout menu stayed open after Escape"
else
  fail "no menu opened from the bar's layout button"
fi
opened_windows=(
  # bar button | menu keys | window
  "3|down return|TwndSettings"
  "3|down down return|TwndEncodingConverter"
  "4|down return|TwndSulip"
  "2|up up return|TwndKeyboardLayout"
  "2|up up up return|TwndSulipOnScreenKeyaboard"
)
for row in "${opened_windows[@]}"; do
  IFS='|' read -r button keys window <<<"$row"
  # shellcheck disable=SC2086
  if open_bar_menu "$button" && menu_keys $keys && probe wait "$window" 20 >/dev/null; then
    pass "the bar's button $button, $keys: $window opens"
  else
    fail "the bar's button $button, $keys: no $window"
  fi
  probe close "$window" >/dev/null
  wait_until 10 bash -c "! timeout 30 '$wine' '$probe_exe' visible '$window'" || fail "$window did not close"
done

# --- A choice in the bar's menu hands the keyboard back: the keys typed
# next go on into notepad, not into the bar. ---
probe clear-notepad >/dev/null
probe front Notepad >/dev/null
keys_to_notepad || fail "notepad did not come to the front"
if open_bar_menu 2 && menu_keys down return; then
  wait_until 10 front_is Notepad && pass "after a choice in the bar's layout menu notepad has the focus again" ||
    fail "after a choice in the bar's layout menu the front window is '$(probe foreground)', not notepad"
  keys_to_notepad
  xdotool type --delay 60 "bangla "
  want=$(u '\u09AC\u09BE\u0982\u09B2\u09BE ')
  wait_until 10 notepad_is "$want" && pass "typed on after the menu: notepad holds '$want'" ||
    fail "typed on after the menu: notepad holds '$(probe notepad-text)', expected '$want'"
else
  fail "no choice in the bar's layout menu"
fi

# --- The bar still takes dropped layout files after the pointer crossed
# the switch, whose hover changes the bar's style: the shell would hand it
# a file let go over it. (Under Wine no other process can hand it the file
# itself; the drop's handling is tested in the interface tests.) ---
if switch_at=$(centre_of TSulipDirectHWND 1); then
  # shellcheck disable=SC2086
  xdotool mousemove $switch_at sleep 0.5 mousemove restore sleep 0.5
  probe accepts-drop TSulipDirectHWND && pass "after the switch's hover the bar takes dropped files" ||
    fail "after the switch's hover the bar takes no dropped files"
else
  fail "no switch on the bar"
fi

# --- Apply in the settings window: a check box changed on its page takes
# effect in the live settings, which are saved at once. ---
reg_flag() {
  "$wine" reg query "$settings" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name {print $3}'
}
applied_options=(
  # page | check box | registry value
  "Keyboard|Type Bangla digits on the number pad|mapNumpad"
  "Sulip Phonetic|Move through the suggestions with Tab|traverseTab"
)
if open_bar_menu 3 && menu_keys down return && probe wait TwndSettings 20 >/dev/null; then
  for row in "${applied_options[@]}"; do
    IFS='|' read -r page option value <<<"$row"
    stored=$(reg_flag "$value")
    click_control TwndSettings "$page" &&
      wait_until 10 bash -c "timeout 30 '$wine' '$probe_exe' rect TwndSettings '$option' >/dev/null" ||
      { fail "the settings page '$page' did not show '$option'"; continue; }
    was=$(probe checked TwndSettings "$option")
    click_control TwndSettings "$option"
    wait_until 10 bash -c "[ \"\$(timeout 30 '$wine' '$probe_exe' checked TwndSettings '$option' | tr -d '\r')\" != '$was' ]" ||
      fail "a click did not change '$option'"
    [ "$(reg_flag "$value")" = "$stored" ] || fail "'$option' reached the registry before Apply"
    click_control TwndSettings Apply
    want=$([ "$was" = 1 ] && echo 0x0 || echo 0x1)
    if wait_until 10 bash -c '[ "$("$0" reg query "$1" /v "$2" 2>/dev/null | tr -d "\r" | awk -v n="$2" "\$1 == n {print \$3}")" = "$3" ]' \
      "$wine" "$settings" "$value" "$want"; then
      pass "Apply: '$option' is live and saved ($value = $want)"
    else
      fail "Apply: $value is '$(reg_flag "$value")' after '$option' was changed, expected $want"
    fi
  done
  probe close TwndSettings >/dev/null
else
  fail "no settings window for Apply"
fi

# --- The tray icon's menu, as the shell reports a right click on the
# icon; while it is open the tray icon's hidden window is in front, which
# is no application's: Bangla stays on. Exit ends the program with its
# learned words saved. ---
probe front Notepad >/dev/null
wait_until 10 front_is Notepad || fail "notepad did not come to the front"
if ! wait_until 2 text_is TSulipDirectHWND 2 "Sulip Phonetic"; then
  click_control TSulipDirectHWND 1
  wait_until 10 text_is TSulipDirectHWND 2 "Sulip Phonetic" || fail "the switch did not turn Bangla on"
fi
probe tray menu >/dev/null
if probe wait '#32768' 10 >/dev/null; then
  # The language memory's timer ticks every half second inside the menu.
  sleep 1.5
  shown=$(probe text TSulipDirectHWND 2)
  [ "$shown" = "Sulip Phonetic" ] && pass "with the tray menu open Bangla stays on" ||
    fail "with the tray menu open the bar reads '$shown', expected 'Sulip Phonetic'"
  shot '#32768' tray-menu
  probe menu-keys up return >/dev/null
  if timeout 60 tail --pid="$sulip_pid" -f /dev/null; then
    pass "Exit in the tray menu ends Sulip.exe"
  else
    fail "Sulip.exe still runs after Exit in the tray menu"
  fi
  # A row chosen off the first one is learned under its Latin spelling.
  grep -q '"ami"' "$root/Dictionaries/User/user_candidates.map" 2>/dev/null &&
    pass "the word learned for 'ami' was saved at exit" || fail "the word learned for 'ami' was not saved at exit"
else
  fail "the tray icon's menu did not open"
fi
stop_all

# --- The fade: with the bar left alone for a second it fades to half;
# the pointer anywhere on it makes it opaque, and once the pointer has
# gone it fades again, whichever control it crossed. ---
"$wine" reg add "$settings" /v enableOpacity /t REG_DWORD /d 1 /f >/dev/null 2>&1
"$wine" reg add "$settings" /v inactiveTime /t REG_DWORD /d 1 /f >/dev/null 2>&1
"$wine" reg add "$settings" /v appOpacity /t REG_DWORD /d 50 /f >/dev/null 2>&1
alpha_is() { [ "$(probe alpha TSulipDirectHWND)" = "$1" ]; }
away() { xdotool mousemove 640 900; }
if start_sulip; then
  away
  wait_until 10 alpha_is 127 && pass "the bar left alone fades to half" ||
    fail "the bar left alone shows alpha $(probe alpha TSulipDirectHWND), expected 127"
  hovered_controls=(
    # control | what it is
    "2|the layout button"
    "0|the drag handle"
    "1|the switch"
    "5|the close button"
  )
  for row in "${hovered_controls[@]}"; do
    IFS='|' read -r control what <<<"$row"
    at=$(centre_of TSulipDirectHWND "$control") || { fail "no $what on the bar"; continue; }
    # shellcheck disable=SC2086
    xdotool mousemove $at
    wait_until 10 alpha_is 255 && pass "the pointer on $what makes the bar opaque" ||
      fail "with the pointer on $what the bar shows alpha $(probe alpha TSulipDirectHWND), expected 255"
    away
    wait_until 10 alpha_is 127 && pass "the pointer gone from $what, the bar fades again" ||
      fail "the pointer gone from $what, the bar shows alpha $(probe alpha TSulipDirectHWND), expected 127"
  done
fi
stop_all

# --- "Please restart Sulip." after Apply is owned by the settings window,
# so it stands in front of it. The box is modal to the whole program: while
# it stands, a click on the bar or on the tray icon opens no menu, so that
# no window opened from them (the on-screen keyboard) comes up over the box.
# A close request sent while it stands is carried out once it is
# answered. ---
bar_stays_opaque
if start_sulip && open_bar_menu 3 && menu_keys down return && probe wait TwndSettings 20 >/dev/null; then
  apply_the_modern_suggestion_window
  owner=$(probe box-owner Sulip 10) || fail "no box after Apply of the modern suggestion window"
  [ "$owner" = TwndSettings ] && pass "the box after Apply is owned by the settings window" ||
    fail "the box after Apply is owned by '$owner', not the settings window"
  for opener in "bar 2" "bar 3" "tray"; do
    case $opener in
      bar*) click_control TSulipDirectHWND "${opener#bar }" ;;
      tray) probe tray menu >/dev/null ;;
    esac
    sleep 1
    if probe visible '#32768'; then
      fail "with the box standing, the $opener opened its menu"
      probe menu-keys escape >/dev/null
    else
      pass "with the box standing, the $opener opens no menu"
    fi
  done
  probe close-program >/dev/null
  sleep 2
  kill -0 "$sulip_pid" 2>/dev/null && probe visible '#32770' && pass "a close request leaves the standing box be" ||
    fail "a close request did not leave the box standing"
  probe answer-box Sulip 10 >/dev/null || fail "the box after Apply could not be answered"
  timeout 30 tail --pid="$sulip_pid" -f /dev/null && pass "the close request is carried out once the box is answered" ||
    fail "Sulip.exe still runs after the box sent while the close request stood was answered"
else
  fail "no settings window for the box after Apply"
fi
stop_all

if [ "$failures" -ne 0 ]; then
  echo "$failures Sulip.exe interface checks failed"
  exit 1
fi
echo "All Sulip.exe interface checks passed"
