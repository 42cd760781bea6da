#!/usr/bin/env bash
# The program drawn with Qt as a person uses it, on an X display of this
# test's own (Xvfb, no window manager) driven with a real pointer and
# keyboard (xdotool): a click on the bar's language switch leaves the
# keyboard with the typing window; started again and again, the program
# shows the first word's suggestions at the caret; a report as it starts
# leaves the keyboard with the typing window, and gives it back once
# answered with a click; and a tray host started after it gets its icon.
#
#   program_pointer_test.sh <sulip_qt executable> <tray_host executable>
# Needs SULIP_DEFAULT_DATA_ROOT (the default data root, read only), Xvfb and
# xdotool; skipped (exit 77) without them.
set -uo pipefail

sulip_qt=$1
tray_host=$2
default_root=${SULIP_DEFAULT_DATA_ROOT:-}
if [ -z "$default_root" ] || [ ! -d "$default_root" ]; then
  echo "SULIP_DEFAULT_DATA_ROOT is not set; skipped"
  exit 77
fi
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing; skipped"
    exit 77
  fi
done

source "$(dirname "$0")/../app/checks.sh"
source "$(dirname "$0")/../../scripts/lib/x-display.sh"

# A data root, settings and single-instance lock of this test alone.
private_data_root "$default_root"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# A display that serves the program's starts one after another.
start_display 1280x800x24 "$work/xvfb.log" || { fail "Xvfb did not start"; finish; }
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  kill "$display_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# until <tries> <command...>: runs the command every tenth of a second until
# it succeeds; fails after that many tries.
until_true() {
  local tries=$1; shift
  for ((i = 0; i < tries; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# geometry <window>: sets x, y, width and height.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1" | tr 'A-Z' 'a-z' | grep -E '^(x|y|width|height)=')"; }

# The shown windows of the program with that exact name.
windows_named() { xdotool search --all --onlyvisible --pid "$program" --name "^$1\$" 2>/dev/null; }
# sulip_window <least height> <greater height>: the first shown window
# named Sulip whose height lies between.
sulip_window() {
  local window
  for window in $(windows_named Sulip); do
    geometry "$window"
    if [ "$height" -ge "$1" ] && [ "$height" -lt "$2" ]; then
      echo "$window"
      return
    fi
  done
}
# The bar: the one a button high.
bar_window() { sulip_window 0 60; }
# The suggestion window, the one without a caption.
suggestion_window() { windows_named "" | head -n 1; }
not() { ! "$@"; }
suggestions_shown() { [ -n "$(suggestion_window)" ]; }
bar_shown() { [ -n "$(bar_window)" ]; }
typing_window_focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Sulip - type here" ]; }

# start_program <settings folder>
start_program() {
  SULIP_CONFIG_DIR="$work/$1" "$sulip_qt" 2>"$work/stderr" &
  program=$!
  until_true 300 bar_shown || { fail "the bar never showed"; sed 's/^/  stderr: /' "$work/stderr"; return 1; }
  until_true 100 typing_window_focused || { fail "the typing window never had the keyboard"; return 1; }
}

stop_program() {
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  program=""
}

# A click on the language switch: the narrow button after the drag handle.
click_switch() {
  geometry "$(bar_window)"
  xdotool mousemove --sync $((x + 33)) $((y + height / 2)) click 1
}

if start_program config; then
  click_switch
  xdotool mousemove --sync 5 700
  # A focus taken by the bar shows within a second of the click.
  if until_true 10 not typing_window_focused; then
    fail "after a click on the switch the keyboard is with '$(xdotool getwindowfocus getwindowname 2>&1)'"
  fi
  # The middle button pastes the X selection, empty here, into a text box.
  geometry "$(windows_named "Sulip - type here")"
  xdotool mousemove --sync $((x + width / 2)) $((y + height / 2)) click 2
  if until_true 10 not kill -0 "$program" 2>/dev/null; then
    fail "a middle click into the typing window ended the program"
    program=""
  fi
  stop_program
fi

# The first word typed after a start: its suggestions under it, at the top
# left of the typing window, not in a corner of the screen. Each start has
# settings of its own, so that each begins in English.
for run in 1 2 3 4 5 6; do
  start_program "config$run" || break
  click_switch
  xdotool mousemove --sync 5 700
  xdotool type --delay 50 ami
  if ! until_true 100 suggestions_shown; then
    fail "start $run: no suggestions for the first word"
  else
    geometry "$(windows_named "Sulip - type here")"
    left=$x top=$y
    geometry "$(suggestion_window)"
    if [ "$x" -lt "$left" ] || [ "$x" -gt $((left + 100)) ] || [ "$y" -lt "$top" ] || [ "$y" -gt $((top + 100)) ]; then
      fail "start $run: the first word's suggestions at ($x, $y), the typing window at ($left, $top)"
    fi
  fi
  stop_program
done

# A start that sets aside a file of learned words that cannot be read: the
# report comes up once the bar stands (it no longer holds the start-up up)
# and leaves the keyboard with the typing window; a click on its OK gives
# it the keyboard, which goes back to the typing window as it is answered.
report_window() { sulip_window 60 100000; }
report_shown() { [ -n "$(report_window)" ]; }
mkdir -p "$root/Dictionaries/User"
echo '["ami"]' >"$root/Dictionaries/User/user_candidates.map"
if start_program config-report; then
  if until_true 100 report_shown; then
    typing_window_focused || fail "the report took the keyboard from the typing window"
    geometry "$(report_window)"
    # Its only button, OK, at the bottom right.
    xdotool mousemove --sync $((x + width - 50)) $((y + height - 25)) click 1
    until_true 30 not report_shown || fail "a click on the report's OK did not answer it"
    until_true 30 typing_window_focused ||
      fail "after the report's OK the keyboard is with '$(xdotool getwindowfocus getwindowname 2>&1)'"
  else
    fail "no report of the learned words set aside"
  fi
  stop_program
fi
rm -rf "$root/Dictionaries/User"

# A tray host started once the program runs: the icon is docked in it.
if start_program config-tray; then
  if [ "$(timeout 30 "$tray_host")" != docked ]; then
    fail "a tray started after the program got no icon"
  fi
  stop_program
fi

finish
