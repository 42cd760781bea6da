#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Sulip need.
# Both ./test.sh and ./run.sh call it; it does nothing when all are present.
# With --tests it also installs what only the tests need (the Win32 cross
# build, Wine, and a window manager to check Sulip.exe under), which a
# person who only runs Sulip need not download.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libfst-dev libfst-tools libmarisa-dev marisa libutfcpp-dev libpcre2-dev libicu-dev
  nlohmann-json3-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  hunspell-bn tesseract-ocr-ben festlex-cmu wamerican-small m17n-db xkb-data libm17n-dev
  qt6-base-dev fonts-lohit-beng-bengali xvfb xauth
  libcurl4-openssl-dev openssl python3
)
# Cross-building Sulip for Windows (with the libraries' Debian source
# packages, unpacked by dpkg-dev) and testing it under Wine, typing with
# xdotool; xwininfo (x11-utils) tells which window the display shows.
[ "${1:-}" = "--tests" ] && packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 googletest
  dpkg-dev xdotool x11-utils imagemagick openbox)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
