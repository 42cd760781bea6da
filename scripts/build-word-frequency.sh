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

# The sources, in four groups mixed by weight (tools/word_frequency.cpp
# takes each group's counts relative to its size):
# - 0.40 translation catalogues: the language packs and the catalogues of the
#   desktop packages with the most Bangla text; of iso-codes only the country
#   names (its language and region names are mostly transliterated foreign
#   names);
# - 0.25 the two Bangla translations of the Quran in texlive-lang-other, the
#   only long running text (rich in pronouns and verb forms);
# - 0.30 other prose: the sky-culture and landscape descriptions of
#   stellarium-data, klavaro's typing paragraphs, the sample text of
#   python3-gflanguages and debian-history's dedication;
# - 0.05 CLDR's emoji names and keywords (everyday nouns).
catalogues=(
  firefox-esr-l10n-bn libreoffice-l10n-bn chromium-l10n mediawiki wordpress-l10n
  appstream at-spi2-common libgdk-pixbuf2.0-common libglib2.0-data libgtk2.0-common libgtk-3-common
  libgtk-4-common libpam-runtime packagekit python-apt-common shared-mime-info software-properties-common
  xdg-user-dirs iso-codes
  pidgin-data inkscape caja-common nautilus-data phpmyadmin gnome-control-center-data brasero-common
  burner-common libvirt-l10n python3-django-horizon gnome-packagekit-common gedit-common
  budgie-control-center-data pluma-common mate-terminal-common gconf2-common mate-panel-common
  gnome-disk-utility muffin-common mate-utils-common seahorse kstars-data mate-control-center-common
  gftp-common system-config-printer-common gnome-terminal-data marco-common mutter-common
  evolution-common evolution-data-server-common vlc-l10n kig cinnamon-l10n gnome-panel-data
  gnome-settings-daemon-common gvfs-common compiz-core konqueror
)
prose=(texlive-lang-other stellarium-data klavaro python3-gflanguages debian-history unicode-cldr-core)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download "${catalogues[@]}" "${prose[@]}" >/dev/null)
for deb in "$work"/*.deb; do
  dpkg-deb -x "$deb" "$work/root"
  dpkg-deb -f "$deb" Package Version | paste -sd' ' >&2
done
root="$work/root"
# The browser's language pack is a zip of Fluent and .properties files.
for xpi in "$root"/usr/lib/firefox-esr/browser/extensions/langpack-bn@*.xpi; do
  python3 -m zipfile -e "$xpi" "$work/firefox"
done

sources=("$work/firefox" "$root/usr/lib/libreoffice/program/resource/bn" "$root/usr/lib/chromium/locales/bn.pak"
         "$root/usr/share/mediawiki" "$root/usr/share/wordpress/wp-content/languages/bn_BD.mo")
for dir in "$root"/usr/share/locale/bn*/LC_MESSAGES; do
  for mo in "$dir"/*.mo; do
    case "$(basename "$mo")" in
      iso_3166-1.mo) sources+=("$mo") ;;
      iso_*) ;;
      *) sources+=("$mo") ;;
    esac
  done
done
# Of mediawiki only the Bangla messages.
mapfile -t wiki < <(find "$root/usr/share/mediawiki" -name bn.json -type f | sort)
sources=("${sources[@]/$root\/usr\/share\/mediawiki/}")
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | grep -v '^$')
sources+=("${wiki[@]}")

quran=("$root"/usr/share/texlive/texmf-dist/tex/latex/quran-bn/qurantext-bn*.translation.def)
mapfile -t prose_files < <(find "$root/usr/share/stellarium" -name '*.bn.utf8' -type f | sort)
prose_files+=("$root/usr/share/klavaro/bn.paragraphs"
              "$root/usr/lib/python3/dist-packages/gflanguages/data/languages/bn_Beng.textproto")
prose_files+=("$root"/usr/share/doc/debian-history/dedication/*.bn.txt)
cldr=("$root/usr/share/unicode/cldr/common/annotations/bn.xml")

cmake -S "$repo" -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target tool_word_frequency -j "$(nproc)" >&2
mkdir -p "$(dirname "$out")"
"$build_dir/tools/tool_word_frequency" "$out" --weight 0.40 "${sources[@]}" --weight 0.25 "${quran[@]}" \
  --weight 0.30 "${prose_files[@]}" --weight 0.05 "${cldr[@]}"
