#pragma once
// The rows of the built-in word table, in their fixed insertion order.
//
// The rows are generated at build time (dictionaries/CMakeLists.txt); then
// tools/builtin_word_table writes them into a binary image that the program
// holds as it is (BuiltinWordImage.h): one block of text holding every key
// followed by its value, and per row the offset and the two lengths. Offsets
// rather than pointers keep the table free of relocations, so that start-up
// neither patches tens of thousands of pointers nor copies the pages that
// hold them. The image's header is checked at the first lookup.
//
// The generator also writes the rows' order by key (the first row of each
// key only), so that a lookup is a binary search over that order: nothing
// is sorted or copied at start-up, and a lookup reads only the few pages on
// its path, however many rows the table has.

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
  constexpr BuiltinWordRows(std::u8string_view text, std::span<const BuiltinWordPlace> places,
                            std::span<const std::uint32_t> keyOrder)
      : text_(text), places_(places), keyOrder_(keyOrder) {}

  std::size_t size() const { return places_.size(); }
  // The number of distinct keys.
  std::size_t keyCount() const { return keyOrder_.size(); }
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

  // The index of the first row whose key is exactly `key`, else size().
  std::size_t find(std::string_view key) const {
    std::size_t low = 0, high = keyOrder_.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (this->key(keyOrder_[middle]) < key) low = middle + 1;
      else high = middle;
    }
    return low < keyOrder_.size() && this->key(keyOrder_[low]) == key ? keyOrder_[low] : size();
  }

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
  std::span<const std::uint32_t> keyOrder_;  // row indices, ascending by key
};

BuiltinWordRows builtinWordRows();

}  // namespace sulip
