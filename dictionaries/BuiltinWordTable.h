#pragma once
// The rows of the built-in word table, in their fixed insertion order.
//
// The rows are generated at build time (dictionaries/CMakeLists.txt); then
// tools/builtin_word_table writes them into a generated BuiltinWordTable.cpp
// with every Bangla code point escaped: one block of text holding every key
// followed by its value, and per row the offset and the two lengths. Offsets
// rather than pointers keep the table free of relocations, so that start-up
// neither patches tens of thousands of pointers nor copies the pages that
// hold them. The arrays are constant-initialised: they exist before any
// dynamic initialisation that reads them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sulip {

struct BuiltinWordRow {
  std::string_view key;      // the typed Latin word
  std::u8string_view value;  // its Bangla word
};

// Where a row stands in the table's text: its key at `begin`, its value
// right after it.
struct BuiltinWordPlace {
  std::uint32_t begin;
  std::uint16_t keySize;
  std::uint16_t valueSize;
};

// The rows as views into the table's text.
class BuiltinWordRows {
 public:
  constexpr BuiltinWordRows(std::u8string_view text, std::span<const BuiltinWordPlace> places)
      : text_(text), places_(places) {}

  std::size_t size() const { return places_.size(); }
  // The generator puts every row inside the text.
  std::string_view key(std::size_t index) const {
    const BuiltinWordPlace& place = places_[index];
    return {reinterpret_cast<const char*>(text_.data()) + place.begin, place.keySize};
  }
  std::u8string_view value(std::size_t index) const {
    const BuiltinWordPlace& place = places_[index];
    return {text_.data() + place.begin + place.keySize, place.valueSize};
  }
  BuiltinWordRow operator[](std::size_t index) const { return {key(index), value(index)}; }

  class Iterator {
   public:
    Iterator(const BuiltinWordRows& rows, std::size_t index) : rows_(&rows), index_(index) {}
    BuiltinWordRow operator*() const { return (*rows_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    const BuiltinWordRows* rows_;
    std::size_t index_;
  };
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, size()); }

 private:
  std::u8string_view text_;
  std::span<const BuiltinWordPlace> places_;
};

BuiltinWordRows builtinWordRows();

}  // namespace sulip
