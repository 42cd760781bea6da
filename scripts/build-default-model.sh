#!/usr/bin/env bash
# Builds the default phonetic decoder model into a data root:
#   scripts/build-default-model.sh [data-root]
# The data root is the argument, else $ProgramData/Sulip when ProgramData is
# set, else data/generated/ProgramData/Sulip in the repository. The builder
# comes from the build folder $SULIP_BUILD_DIR (default: build) and is brought
# up to date there first, so that a changed builder rebuilds the model. The model is rebuilt only when it is missing or older
# than its inputs or its builder, and is written whole before being renamed
# into place.
set -euo pipefail

source "$(dirname "$0")/lib/data-root.sh"
build_dir="${SULIP_BUILD_DIR:-$repo/build}"

table="$repo/data/decoder/latin-bangla.tsv"
words=/usr/share/hunspell/bn_BD.dic
frequency="$repo/data/frequency/bn-words.tsv"
web=/usr/share/tesseract-ocr/5/tessdata/ben.traineddata
out="$data_root/Dictionaries/Prebuilt/sulip_LM.bin"

for package in "$words:hunspell-bn" "$web:tesseract-ocr-ben"; do
  if [ ! -f "${package%%:*}" ]; then
    echo "missing ${package%%:*} (package ${package##*:}); run scripts/install-deps.sh" >&2
    exit 1
  fi
done

tool="$build_dir/tools/tool_build_language_model"
cmake -S "$repo" -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target tool_build_language_model -j "$(nproc)" >&2

if [ -e "$out" ] && [ "$out" -nt "$table" ] && [ "$out" -nt "$words" ] && [ "$out" -nt "$frequency" ] &&
  [ "$out" -nt "$web" ] && [ "$out" -nt "$tool" ]; then
  echo "language model: up to date"
  exit 0
fi
mkdir -p "$(dirname "$out")"
"$tool" "$table" "$words" "$out" "$frequency" "$web"
