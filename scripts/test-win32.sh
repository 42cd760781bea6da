#!/usr/bin/env bash
# Sulip for Windows under Wine, in stages:
#   1. build    Sulip.exe, the Win32 platform tests and the probe for
#               x86_64, Sulip.exe alone for i686 (scripts/build-windows.sh;
#               libraries cached)
#   2. prefix   a headless X display and a fresh Wine prefix, made once
#   3. platform the Win32 platform layer's tests
#   3b. interface the drawn interface's tests, then Sulip.exe's windows
#               driven with the mouse and keys (switch, suggestions at
#               notepad's caret, settings, tray menu), with pictures in
#               build/screenshots-win32/
#   4. program  Sulip.exe itself: the typing run against Linux's, the case
#               folding against ICU's, its manifest, and typing into Wine's
#               notepad with key events from the X display
#   5. 144 DPI  the display scaled to 150 %: the interface's tests again,
#               the pictures of every window in build/screenshots-win32/dpi144/,
#               and Sulip.exe started and typed with
# Only the x86_64 build is run here: no 32-bit Wine runs on the build machines.
#
# Environment: SULIP_DEFAULT_DATA_ROOT (the default data root; else
# build/ProgramData/Sulip), SULIP_LINUX_BUILD (the Linux build with `sulip`,
# default build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/x-display.sh
repo=$(pwd)
data_root=${SULIP_DEFAULT_DATA_ROOT:-$repo/build/ProgramData/Sulip}
linux_build=${SULIP_LINUX_BUILD:-$repo/build}

work=$(mktemp -d)
display_pid=
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- 1. build ---------------------------------------------------------------
started=$SECONDS
SULIP_DEFAULT_DATA_ROOT=$data_root SULIP_WINDOWS_TARGETS="test_win32 test_win32_interface sulip_probe screenshots_win32" \
  scripts/build-windows.sh x86_64
# i686 is built to show it builds, and never run: its test programs are
# left out, as they would only lengthen a cold run.
SULIP_DEFAULT_DATA_ROOT=$data_root scripts/build-windows.sh i686
echo "Windows builds took $((SECONDS - started)) s"

# --- 2. prefix --------------------------------------------------------------
started=$SECONDS
# A display of its own: the tests type into real windows.
start_display 1280x1024x24 "$work/xvfb.log" || exit 1

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if ! timeout 300 /usr/lib/wine/wine64 wineboot -i >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log"
  exit 1
fi
timeout 60 wineserver -w || true
# The interface's Bangla font: Debian's Lohit Bengali in the prefix, with
# DejaVu Sans linked to it for the Latin letters it lacks.
cp /usr/share/fonts/truetype/lohit-bengali/Lohit-Bengali.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
/usr/lib/wine/wine64 reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
  /v 'Lohit Bengali' /t REG_MULTI_SZ /d 'DejaVuSans.ttf,DejaVu Sans' /f >/dev/null 2>&1
# Wine's edit controls fall back to "Vrinda" for Bangla they shape, which
# the prefix lacks: it stands for Lohit Bengali.
/usr/lib/wine/wine64 reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'Vrinda' /d 'Lohit Bengali' /f >/dev/null 2>&1
timeout 60 wineserver -w || true
echo "Wine prefix ready in $((SECONDS - started)) s"

# --- 3. platform ------------------------------------------------------------
started=$SECONDS
# The display has no window manager: Wine then places and hides the
# windows itself, rather than waiting a second or two for a manager at each
# show and hide (keys typed meanwhile are lost). For the platform tests
# only: unmanaged, the bar's narrow switch gets no clicks.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
runners=("x86_64 /usr/lib/wine/wine64")
for runner in "${runners[@]}"; do
  read -r arch wine <<<"$runner"
  echo "== Win32 platform tests, $arch, under Wine"
  timeout 600 "$wine" "build-windows/$arch/build/tests/win32/test_win32.exe"
done
echo "Win32 platform tests took $((SECONDS - started)) s"
/usr/lib/wine/wine64 reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
timeout 60 wineserver -w || true


# --- 3b. interface ---------------------------------------------------------
started=$SECONDS
# The interface drawn with Win32: its tests, then a picture of each window
# in build/screenshots-win32/. Run in a Wine desktop of its own, which has
# a task bar for the tray icon.
echo "== Win32 interface tests and pictures, x86_64, under Wine"
shots=build/screenshots-win32
rm -rf "$shots"
mkdir -p "$shots"
# Every window of the program drawn by the Win32 peers, in a light and a
# dark style, from the default data, into the folder given.
winpath() { echo "Z:$(realpath "$1" | tr / '\\')"; }
draw_every_window() {
  local into=$1
  timeout 600 /usr/lib/wine/wine64 explorer /desktop=sulip,1280x1024 \
    "$PWD/build-windows/x86_64/build/tests/screenshots-win32/screenshots_win32.exe" \
    "$(winpath "$into")" "$(winpath "$data_root")" 2>&1 | tee "$work/screenshots.log"
  if ! grep -qE '^[0-9]+ pictures in ' "$work/screenshots.log" || grep -q 'screenshots failed' "$work/screenshots.log"; then
    echo "The Win32 screenshots failed"
    exit 1
  fi
  for window in bar-english-light bar-bangla-light bar-english-dark bar-bangla-dark menu-light settings-0-light \
                settings-4-light settings-0-dark settings-4-dark on-screen-keyboard-bangla-light \
                layout-viewer-unijoy-light about-light encoding-converter-light splash-light suggest-classic-light; do
    [ -f "$into/$window.bmp" ] || { echo "No picture of $window"; exit 1; }
  done
}
# The pictures as PNG; a capture of one colour shows nothing of its window.
pictures_to_png() {
  local bmp png
  for bmp in "$1"/*.bmp; do
    png="${bmp%.bmp}.png"
    convert "$bmp" "$png" && rm "$bmp"
    if [ "$(convert "$png" -format %k info:)" -le 1 ]; then
      echo "Blank picture: $png"
      exit 1
    fi
  done
  echo "$(ls "$1"/*.png | wc -l) pictures in $1"
}
# The interface's tests in a Wine desktop of their own, which has a task
# bar for the tray icon.
run_interface_tests() {
  SULIP_CAPTURE_DIR="Z:$(echo "$PWD/$1" | tr / '\\')" \
    timeout 600 /usr/lib/wine/wine64 explorer /desktop=sulip,1280x1024 \
    "$PWD/build-windows/x86_64/build/tests/win32ui/test_win32_interface.exe" 2>&1 | tee "$work/interface.log"
  # The desktop does not hand back the tests' exit code.
  if ! grep -q '^\[  PASSED  \]' "$work/interface.log" || grep -q '^\[  FAILED  \]' "$work/interface.log"; then
    echo "Win32 interface tests failed"
    exit 1
  fi
}
run_interface_tests "$shots"
draw_every_window "$shots"
# The program's own windows, driven with the mouse and keys of the X
# display; the probe looks at them from outside.
echo "== Sulip.exe's windows, x86_64, under Wine"
scripts/lib/test-win32-interface.sh /usr/lib/wine/wine64 build-windows/x86_64/Sulip \
  build-windows/x86_64/build/tests/win32ui/sulip_probe.exe "$work" "$shots"
pictures_to_png "$shots"
echo "Win32 interface tests took $((SECONDS - started)) s"

# --- 4. program -------------------------------------------------------------
started=$SECONDS
for runner in "${runners[@]}"; do
  read -r arch wine <<<"$runner"
  echo "== Sulip.exe, $arch, under Wine"
  SULIP_LINUX_BUILD=$linux_build SULIP_DEFAULT_DATA_ROOT=$data_root \
    scripts/lib/test-win32-program.sh "$wine" "$repo/build-windows/$arch" "$work"
done
echo "Sulip.exe tests took $((SECONDS - started)) s"

# --- 5. 144 DPI -------------------------------------------------------------
started=$SECONDS
# Most laptops scale their display by 125 or 150 %. At 144 DPI every form
# changes its scale as it is first drawn, which 96 DPI never shows: the
# interface's tests again, the pictures of every window, and one start of
# Sulip.exe typing into notepad (the rest of stage 4 does not depend on
# the scale).
echo "== Win32 interface tests, pictures and Sulip.exe at 144 DPI, x86_64, under Wine"
/usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
timeout 60 wineserver -w || true
mkdir -p "$shots/dpi144"
run_interface_tests "$shots/dpi144"
draw_every_window "$shots/dpi144"
# Until the desktops' Wine session has ended, the keys from X reach no
# window outside them.
timeout 60 wineserver -w || true
scripts/lib/test-win32-start.sh /usr/lib/wine/wine64 build-windows/x86_64/Sulip \
  build-windows/x86_64/build/tests/win32ui/sulip_probe.exe "$work" "$shots/dpi144" 144
pictures_to_png "$shots/dpi144"
echo "144 DPI tests took $((SECONDS - started)) s"
