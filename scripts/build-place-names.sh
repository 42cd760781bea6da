#!/usr/bin/env bash
# Rebuilds the committed list of Bangladesh's districts and divisions,
# data/places/bd-districts.tsv: each name as English writes it (iso-codes'
# ISO 3166-2 names, the spellings of 2018: Barishal, Jashore, Cumilla) and as
# Bangla writes it (CLDR's subdivision names, "জেলা" and "বিভাগ" left off),
# joined by their ISO 3166-2 code; and the list of the world's countries,
# data/places/countries.tsv: CLDR's English and Bangla names of each region
# with a two-letter code, where the Bangla name is one word (আর্জেন্টিনা, not
# দক্ষিণ আফ্রিকা, which no single typed word stands for):
#   scripts/build-place-names.sh
# The two packages are fetched with apt-get download and unpacked into a
# temporary folder (unicode-cldr-core is large and never installed); only the
# derived names are kept. The table build reads the committed list
# (data/review_builtin_words.py).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$repo/data/places/bd-districts.tsv"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download iso-codes unicode-cldr-core >/dev/null)
versions=()
for deb in "$work"/*.deb; do
  dpkg-deb -x "$deb" "$work/root"
  versions+=("$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)")
done

mkdir -p "$(dirname "$out")"
python3 - "$work/root" "$out.part" "${versions[@]}" <<'EOF'
import json
import re
import sys

root, out, versions = sys.argv[1], sys.argv[2], sys.argv[3:]
with open(f"{root}/usr/share/iso-codes/json/iso_3166-2.json", encoding="utf-8") as f:
    english = {entry["code"].replace("-", "").lower(): entry["name"]
               for entry in json.load(f)["3166-2"] if entry["code"].startswith("BD-")}
with open(f"{root}/usr/share/unicode/cldr/common/subdivisions/bn.xml", encoding="utf-8") as f:
    cldr = f.read()
bangla = {code: re.sub(" (জেলা|বিভাগ)$", "", name)
          for code, name in re.findall(r'<subdivision type="(bd[0-9a-h]+)"[^>]*>([^<]+)</subdivision>', cldr)}
missing = sorted(set(english) - set(bangla))
if missing or len(english) < 70:
    sys.exit(f"build-place-names: names missing for {', '.join(missing) or 'most codes'}")
with open(out, "w", encoding="utf-8") as f:
    f.write("# Bangladesh's districts and divisions: English name TAB Bangla name, by ISO 3166-2 code.\n"
            f"# Written by scripts/build-place-names.sh from {'; '.join(versions)}. Sources: data/README.md.\n")
    for code in sorted(english):
        f.write(f"{english[code]}\t{bangla[code]}\n")
EOF
mv "$out.part" "$out"
echo "$out: $(grep -vc '^#' "$out") names"

countries="$repo/data/places/countries.tsv"
python3 - "$work/root" "$countries.part" "${versions[@]}" <<'EOF'
import html
import re
import sys

root, out = sys.argv[1], sys.argv[2]
versions = [version for version in sys.argv[3:] if version.startswith("unicode-cldr-core")]


def territories(language):
    """The region names of a CLDR locale by two-letter code, without the
    alternative names and a bracketed addition ("Myanmar (Burma)")."""
    with open(f"{root}/usr/share/unicode/cldr/common/main/{language}.xml", encoding="utf-8") as f:
        text = f.read()
    return {code: re.sub(r"\s*\(.*\)$", "", html.unescape(name))
            for code, name in re.findall(r'<territory type="([A-Z]{2})">([^<]+)</territory>', text)}


english, bangla = territories("en"), territories("bn")
# Not countries: the unknown region, the pseudo-locales, the EU, the
# eurozone, the UN and outlying Oceania.
not_countries = {"ZZ", "XA", "XB", "EU", "EZ", "UN", "QO"}
names = sorted((english[code], bangla[code]) for code in english
               if code in bangla and code not in not_countries
               and re.fullmatch("[\u0980-\u09ff]+", bangla[code]) and re.fullmatch("[A-Za-z .'-]+", english[code]))
if len(names) < 150:
    sys.exit(f"build-place-names: only {len(names)} country names")
with open(out, "w", encoding="utf-8") as f:
    f.write("# The world's countries: English name TAB Bangla name (one word), by CLDR region code.\n"
            f"# Written by scripts/build-place-names.sh from {'; '.join(versions)}. Sources: data/README.md.\n")
    for name, bangla_name in names:
        f.write(f"{name}\t{bangla_name}\n")
EOF
mv "$countries.part" "$countries"
echo "$countries: $(grep -vc '^#' "$countries") names"
