#!/usr/bin/env bash
# Cross-compiles the Win32 platform layer and its tests with mingw-w64 for
# each architecture and runs them under Wine on a headless X display.
# 32-bit tests run only where 32-bit Wine (wine32:i386) is installed; the
# 32-bit build is made either way.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for arch in x86_64 i686; do
  cmake -S . -B "build-mingw-$arch" --toolchain "cmake/toolchains/mingw-w64-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER}
  cmake --build "build-mingw-$arch" -j "$jobs" --target test_win32 test_win32_interface
done

started=$SECONDS
# A display of its own: the tests type into real windows.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display <&"$displayfd"
export DISPLAY=":$display"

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
timeout 60 wineserver -w || true
echo "Wine prefix ready in $((SECONDS - started)) s"

runners=("x86_64 /usr/lib/wine/wine64")
# 32-bit Wine needs wine32:i386 and a kernel that runs 32-bit programs.
if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
  runners+=("i686 /usr/lib/wine/wine")
else
  echo "No runnable 32-bit Wine: the i686 tests are built but not run"
fi
for runner in "${runners[@]}"; do
  read -r arch wine <<<"$runner"
  echo "== Win32 platform tests, $arch, under Wine"
  timeout 600 "$wine" "build-mingw-$arch/tests/win32/test_win32.exe"
done

# The interface drawn with Win32: its tests, then a picture of each window
# in build/screenshots-win32/. Run in a Wine desktop of its own, which has
# a task bar for the tray icon.
echo "== Win32 interface tests and pictures, x86_64, under Wine"
shots=build/screenshots-win32
rm -rf "$shots"
mkdir -p "$shots"
SULIP_CAPTURE_DIR="Z:$(echo "$PWD/$shots" | tr / '\\')" \
  timeout 600 /usr/lib/wine/wine64 explorer /desktop=sulip,1280x1024 \
  "$PWD/build-mingw-x86_64/tests/win32ui/test_win32_interface.exe" 2>&1 | tee "$work/interface.log"
# The desktop does not hand back the tests' exit code.
if ! grep -q '^\[  PASSED  \]' "$work/interface.log" || grep -q '^\[  FAILED  \]' "$work/interface.log"; then
  echo "Win32 interface tests failed"
  exit 1
fi
# The program's own windows, where Sulip.exe was built for Windows: the
# probe looks at them from outside. On request (SULIP_WIN32_PROGRAM_UI=1)
# while the clicks xdotool sends the bar under Wine do not all arrive.
program=build-windows/x86_64/Sulip
if [ "${SULIP_WIN32_PROGRAM_UI:-0}" = 1 ] && [ -x "$program/Sulip.exe" ]; then
  cmake --build build-mingw-x86_64 -j "$jobs" --target sulip_interface_probe
  scripts/lib/test-win32-interface.sh /usr/lib/wine/wine64 "$program" \
    build-mingw-x86_64/tests/win32ui/sulip_interface_probe.exe "$work" "$shots"
else
  echo "The program's windows are not tested (SULIP_WIN32_PROGRAM_UI=1 and $program/Sulip.exe needed)"
fi
for bmp in "$shots"/*.bmp; do
  png="${bmp%.bmp}.png"
  convert "$bmp" "$png" && rm "$bmp"
  # A capture of one colour shows nothing of its window.
  if [ "$(convert "$png" -format %k info:)" -le 1 ]; then
    echo "Blank picture: $png"
    exit 1
  fi
done
echo "$(ls "$shots"/*.png | wc -l) pictures in $shots"
echo "Display, Wine prefix and tests took $((SECONDS - started)) s"
