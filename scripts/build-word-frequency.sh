#!/usr/bin/env bash
# Rebuilds the committed Bangla word-frequency list data/frequency/bn-words.tsv
# from the Bengali translations that Debian's packages ship:
#   scripts/build-word-frequency.sh
# The packages are fetched with apt-get download and unpacked into a
# temporary folder (never installed: the browser and office language packs
# depend on the whole applications); only the derived counts are kept. Run it
# by hand when the sources should be brought up to date, and commit the
# result with the versions in data/README.md. The data build reads the
# committed list, so it needs none of these packages.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SULIP_BUILD_DIR:-$repo/build}"
out="$repo/data/frequency/bn-words.tsv"

# The translations counted: language packs, then the catalogues of desktop
# packages. Of iso-codes only the country names are taken; its language and
# region names are mostly transliterated foreign names.
packages=(
  firefox-esr-l10n-bn libreoffice-l10n-bn
  appstream at-spi2-common libgdk-pixbuf2.0-common libglib2.0-data libgtk2.0-common libgtk-3-common
  libpam-runtime packagekit python-apt-common shared-mime-info software-properties-common xdg-user-dirs
  iso-codes
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download "${packages[@]}" >/dev/null)
for deb in "$work"/*.deb; do
  dpkg-deb -x "$deb" "$work/root"
  dpkg-deb -f "$deb" Package Version | paste -sd' ' >&2
done
# The browser's language pack is a zip of Fluent and .properties files.
for xpi in "$work"/root/usr/lib/firefox-esr/browser/extensions/langpack-bn@*.xpi; do
  python3 -m zipfile -e "$xpi" "$work/firefox"
done

sources=("$work/firefox" "$work/root/usr/lib/libreoffice/program/resource/bn")
for dir in "$work"/root/usr/share/locale/bn*/LC_MESSAGES; do
  for mo in "$dir"/*.mo; do
    case "$(basename "$mo")" in
      iso_3166-1.mo) sources+=("$mo") ;;
      iso_*) ;;
      *) sources+=("$mo") ;;
    esac
  done
done

cmake -S "$repo" -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target tool_word_frequency -j "$(nproc)" >&2
mkdir -p "$(dirname "$out")"
"$build_dir/tools/tool_word_frequency" "$out" "${sources[@]}"
