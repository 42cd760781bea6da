#pragma once
// The rows of the built-in word table, in their fixed insertion order.
//
// The rows live in data/builtin_words.tsv; at build time
// tools/builtin_word_table writes them into a generated BuiltinWordTable.cpp
// with every Bangla code point escaped. The array is constant-initialised: it
// exists before any dynamic initialisation that reads it.

#include <span>
#include <string_view>

namespace sulip {

struct BuiltinWordRow {
  std::string_view key;      // the typed Latin word
  std::u8string_view value;  // its Bangla word
};

std::span<const BuiltinWordRow> builtinWordRows();

}  // namespace sulip
