#!/usr/bin/env bash
# Rebuilds the committed list of Bangladesh's districts and divisions,
# data/places/bd-districts.tsv: each name as English writes it (iso-codes'
# ISO 3166-2 names, the spellings of 2018: Barishal, Jashore, Cumilla) and as
# Bangla writes it (CLDR's subdivision names, "জেলা" and "বিভাগ" left off),
# joined by their ISO 3166-2 code:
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
