#!/usr/bin/env bash
# Installs the default keyboard layouts (data/layouts/*.skbl) and the typing
# script (data/scripts/Traditional.sck) into a data root:
#   scripts/build-default-layouts.sh [data-root]
# The data root is the argument, else $ProgramData/Sulip when ProgramData is
# set, else data/generated/ProgramData/Sulip in the repository (git-ignored).
# Layouts go to "<data root>/Keyboard Layouts", the script to
# "<data root>/Scripts/Traditional.sck".
#
# Idempotent: a file already installed with the same content is left alone;
# a changed one is written whole beside it and renamed into place. Files that
# did not come from here (layouts the user installed, uninstalled layouts
# renamed to *.deleted) are never touched. An uninstalled default layout is
# not brought back.
#
# The committed layouts are written by tools/keyboard_layouts.cpp from
# Debian's xkb-data and m17n-db; see data/README.md to regenerate them.
set -euo pipefail

source "$(dirname "$0")/lib/data-root.sh"

# install_file <source> <target>: copies when the content differs; prints 1
# when it copied.
install_file() {
  if cmp -s "$1" "$2"; then
    echo 0
    return
  fi
  cp "$1" "$2.tmp"
  mv -f "$2.tmp" "$2"
  echo 1
}

layout_dir="$data_root/Keyboard Layouts"
script_dir="$data_root/Scripts"
mkdir -p "$layout_dir" "$script_dir"

shopt -s nullglob
layouts=("$repo"/data/layouts/*.skbl)
if [ ${#layouts[@]} -eq 0 ]; then
  echo "no layout files in $repo/data/layouts" >&2
  exit 1
fi

installed=0
skipped=0
for file in "${layouts[@]}"; do
  target="$layout_dir/$(basename "$file")"
  if [ -e "$target.deleted" ] && [ ! -e "$target" ]; then
    skipped=$((skipped + 1))
    continue
  fi
  installed=$((installed + $(install_file "$file" "$target")))
done
echo "layouts: $installed of ${#layouts[@]} files installed into $layout_dir ($skipped uninstalled by the user)"

script_changed=$(install_file "$repo/data/scripts/Traditional.sck" "$script_dir/Traditional.sck")
echo "typing script: $([ "$script_changed" = 1 ] && echo installed || echo up to date) in $script_dir"
