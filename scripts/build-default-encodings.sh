#!/usr/bin/env bash
# Installs the default encoding files (data/encodings/*.enc) into the data
# root's "Encodings" folder:
#   scripts/build-default-encodings.sh [data-root]
# The data root is the argument, else $ProgramData/Sulip when ProgramData is
# set, else data/generated/ProgramData/Sulip in the repository (git-ignored).
#
# Idempotent: a file already installed with the same content is left alone;
# a changed one is written whole beside it and renamed into place, so a
# reader never sees half a file. Files in the folder that did not come from
# here (a user's own encodings) are never touched.
set -euo pipefail

source "$(dirname "$0")/lib/data-root.sh"

source_dir="$repo/data/encodings"
target_dir="$data_root/Encodings"
mkdir -p "$target_dir"

shopt -s nullglob
sources=("$source_dir"/*.enc)
if [ ${#sources[@]} -eq 0 ]; then
  echo "no encoding files in $source_dir" >&2
  exit 1
fi

installed=0
for file in "${sources[@]}"; do
  target="$target_dir/$(basename "$file")"
  if cmp -s "$file" "$target"; then
    continue
  fi
  cp "$file" "$target.tmp"
  mv -f "$target.tmp" "$target"
  installed=$((installed + 1))
done
echo "encodings: $installed of ${#sources[@]} files installed into $target_dir"
