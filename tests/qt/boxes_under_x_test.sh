#!/usr/bin/env bash
# The message boxes drawn with Qt on an X display with no window manager,
# where a window shown gets the keys only when it asks for them: a box the
# user asked for takes them, a report from the background leaves them in
# the window the user types in, a window of the program given them while a
# box stands hands them to the box, and a box answered with them gives
# them back there; the splash, modal while the program starts, leaves them
# there too. (Qt's offscreen platform gives every window shown the keys,
# so the Qt tests cannot tell there.) Boxes standing together: the
# server's stacking decides which one a click at a point reaches.
#
#   boxes_under_x_test.sh <test_qt> <scripts/lib/x-display.sh>
# Needs Xvfb; skipped (exit 77) without it.
set -uo pipefail

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing; skipped"
  exit 77
fi

source "$(dirname "$0")/../app/checks.sh"
source "$2"

start_display 1024x768x24 "$work/xvfb.log" || { fail "Xvfb did not start"; finish; }
trap 'kill "$display_pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

QT_QPA_PLATFORM=xcb "$1" --gtest_filter='Peers.AMessageBox*:Peers.AModalForm*:SettingsWindowUnderABox.*' --gtest_brief=1 ||
  fail "the message boxes on the X display"
finish
