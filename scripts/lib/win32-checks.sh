# Sourced by the Wine checks of Sulip.exe (scripts/lib/test-win32-*.sh):
# counting failed checks, Bangla written out as code points, waiting on a
# condition, the probe that looks at the windows from inside Wine (each
# script sets $wine and $probe_exe before it asks), the keys of the X
# display handed to notepad, and clicks on the program's windows and keys
# to its menus.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# Bangla written out as code points, so that no editor can change it.
u() { printf "$@"; }

# Runs the command until it succeeds, for at most the given seconds.
wait_until() {
  local seconds=$1
  shift
  local until=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.2
  done
}

# Waits at most 30 seconds for the process to end and prints how many
# milliseconds that took; fails when it did not end.
milliseconds_until_gone() {
  local from
  from=$(date +%s%N)
  timeout 30 tail -s 0.05 --pid="$1" -f /dev/null || return 1
  echo $((($(date +%s%N) - from) / 1000000))
}

# The probe (tests/win32ui/probe/SulipProbe.cpp), its output without the
# carriage returns Windows ends its lines with.
probe() { timeout 60 "$wine" "$probe_exe" "$@" | tr -d '\r'; }
text_is() { [ "$(probe text "$1" "$2")" = "$3" ]; }
notepad_is() { [ "$(probe notepad-text)" = "$1" ]; }
front_is() { [ "$(probe foreground)" = "$1" ]; }

# The centre of a shown window, or of one of its controls (see the probe's
# rect).
centre_of() {
  local left top right bottom
  read -r left top right bottom < <(probe rect "$@") || return 1
  echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
# A click with the mouse on a control of a window (its number among the
# window's own, or its text). The pointer then goes back to where it
# rested (see keys_to_notepad).
click_control() {
  local at
  at=$(centre_of "$1" "$2") || { fail "no control '$2' on $1"; return 1; }
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1 mousemove restore
}
# A bar button whose menu opens, and the menu shown.
open_bar_menu() {
  click_control TSulipDirectHWND "$1" && probe wait '#32768' 10 >/dev/null
}
# Keys to the open menu, then until it is gone.
menu_keys() {
  probe menu-keys "$@" >/dev/null && wait_until 10 bash -c "! timeout 30 '$wine' '$probe_exe' visible '#32768'"
}
# The bar stays opaque (each script sets $settings, the program's key):
# under Wine a faded (layered) bar took no clicks.
bar_stays_opaque() { "$wine" reg add "$settings" /v enableOpacity /t REG_DWORD /d 0 /f >/dev/null 2>&1; }
# In the settings window open, the modern suggestion window chosen and
# applied, which asks for a restart: "Please restart Sulip." comes up.
apply_the_modern_suggestion_window() {
  local modern="Use the modern suggestion window"
  click_control TwndSettings Suggestions &&
    wait_until 10 bash -c "timeout 30 '$wine' '$probe_exe' rect TwndSettings '$modern' >/dev/null" &&
    click_control TwndSettings "$modern" && click_control TwndSettings Apply
}

# Once notepad is in front, the keys of the X display go to it, and the
# pointer out of the way. The display has no window manager: X gives the
# keys to the window under the pointer unless a window holds the X focus,
# and the program's windows open near notepad's caret (the suggestion list
# below it); keys that reach the list's window lose their blanks and
# Returns and overtake each other. So notepad gets the X focus, as a window
# manager gives it to the window in front and Windows its keys wherever the
# pointer is, and the pointer rests in notepad's bottom right corner, far
# below the few lines typed, where neither the bar nor the list opens. (Off
# notepad, a click on the bar leaves Wine with the bar in front once the
# pointer has gone back.)
keys_to_notepad() {
  local right bottom x_window
  wait_until 10 front_is Notepad || return 1
  read -r _ _ right bottom < <(probe rect Notepad)
  xdotool mousemove $((right - 20)) $((bottom - 20))
  x_window=$(xdotool search --onlyvisible --name ' - Notepad$' | head -1)
  [ -n "$x_window" ] && xdotool windowfocus --sync "$x_window"
}
