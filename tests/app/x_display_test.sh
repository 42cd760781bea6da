#!/usr/bin/env bash
# The X display that the tests and the Windows check start for themselves
# (scripts/lib/x-display.sh) stays one server for all its clients, one after
# another: where one client leaves the pointer, the next finds it. A server
# that resets each time its last client leaves puts the pointer back in the
# middle, and refuses a client that connects during the reset.
#
#   x_display_test.sh <scripts/lib/x-display.sh>
# Needs Xvfb and xdotool; skipped (exit 77) without them.
set -uo pipefail

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing; skipped"
    exit 77
  fi
done

source "$1"
source "$(dirname "$0")/checks.sh"

start_display 640x480x24 "$work/xvfb.log" || { fail "Xvfb did not start"; finish; }
trap 'kill "$display_pid" 2>/dev/null; rm -rf "$work"' EXIT

for at in "7 9" "600 5" "3 470"; do
  read -r x y <<<"$at"
  xdotool mousemove "$x" "$y" || fail "a client moving the pointer to ($x, $y) could not connect"
  found=$(xdotool getmouselocation 2>&1 | cut -d' ' -f1,2)
  [ "$found" = "x:$x y:$y" ] || fail "the pointer left at ($x, $y) by one client, the next found: $found"
done

finish
