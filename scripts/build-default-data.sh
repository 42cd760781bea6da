#!/usr/bin/env bash
# Builds the default data root from real sources:
#   scripts/build-default-data.sh [data-root]
# The data root is the argument, else $ProgramData/Sulip when ProgramData is
# set, else data/generated/ProgramData/Sulip in the repository (git-ignored).
# The builders come from the build folder $SULIP_BUILD_DIR (default: build),
# where they are built or brought up to date first.
#
# Each step below is independent and idempotent: it rebuilds its output only
# when the output is missing or older than its inputs or its builder, and
# writes it whole before renaming it into place. Add a step as a function
# and call it at the bottom.
set -euo pipefail

source "$(dirname "$0")/lib/data-root.sh"
build_dir="${SULIP_BUILD_DIR:-$repo/build}"

# builder <name>: path of tools/<name>.cpp's executable, brought up to date
# first (a changed builder makes its outputs stale).
builder() {
  cmake -S "$repo" -B "$build_dir" >/dev/null
  cmake --build "$build_dir" --target "tool_$1" -j "$(nproc)" >&2
  echo "$build_dir/tools/tool_$1"
}

# up_to_date <output> <inputs...>: true when output exists and is newer
# than every input.
up_to_date() {
  local out=$1; shift
  [ -e "$out" ] || return 1
  local in
  for in in "$@"; do
    [ "$out" -nt "$in" ] || return 1
  done
}

# Step: prebuilt dictionary, from Debian's hunspell-bn word list with the
# forms of real text it lacks: the committed frequency list and the word list
# of tesseract-ocr-ben, and the everyday inflected forms of the frequent
# words (tools/DictionaryWords.h). The marisa build options are pinned inside the
# builder (they decide the suggestions).
step_prebuilt_dictionary() {
  local words=/usr/share/hunspell/bn_BD.dic
  local frequency="$repo/data/frequency/bn-words.tsv"
  local web=/usr/share/tesseract-ocr/5/tessdata/ben.traineddata
  local out="$data_root/Dictionaries/Prebuilt/sulip_bn-BD.bin"
  local package
  for package in "$words:hunspell-bn" "$web:tesseract-ocr-ben"; do
    if [ ! -f "${package%%:*}" ]; then
      echo "missing ${package%%:*} (package ${package##*:}); run scripts/install-deps.sh" >&2
      return 1
    fi
  done
  local tool
  tool="$(builder prebuilt_dictionary)"
  if up_to_date "$out" "$words" "$frequency" "$web" "$tool"; then
    echo "prebuilt dictionary: up to date"
    return 0
  fi
  "$tool" "$words" "$out" "$frequency" "$web"
}

# Step (not run by default): the suggestion trie, finished, beside the
# dictionary it is built from; start-up reads it instead of building the
# trie (a stale or damaged one is ignored and the trie built as before).
# Reading it still copies its arrays out of the bytes read, which touches
# more memory than building the trie does, so it only pays once the arrays
# are used where they were read; until then it is left out.
step_suggestion_trie() {
  local dictionary="$data_root/Dictionaries/Prebuilt/sulip_bn-BD.bin"
  local out="$data_root/Dictionaries/Prebuilt/sulip_bn-BD.trie"
  local tool
  tool="$(builder suggestion_trie)"
  if up_to_date "$out" "$dictionary" "$tool"; then
    echo "suggestion trie: up to date"
    return 0
  fi
  "$tool" "$data_root"
}

# Steps kept in their own scripts: each takes the data root and the same
# build folder, and is just as idempotent.
step_script() {
  SULIP_BUILD_DIR="$build_dir" "$repo/scripts/$1" "$data_root"
}

mkdir -p "$data_root"
step_prebuilt_dictionary
step_script build-default-model.sh
step_script build-default-layouts.sh
step_script build-default-encodings.sh
