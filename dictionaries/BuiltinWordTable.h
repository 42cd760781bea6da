#pragma once
// The rows of the built-in word table, in their fixed insertion order.
//
// The rows live in data/builtin_words.tsv; at build time
// tools/builtin_word_table writes them into a generated BuiltinWordTable.cpp
// with every Bangla code point escaped. The table is constant-initialised: it
// exists before any dynamic initialisation that reads it.
//
// The generated table holds all the texts in one array and, per row, where
// its two texts lie in it: offsets, not pointers. A pointer per text would
// be a relocation, which the loader writes at every start into every page
// of the table (tens of thousands of rows: megabytes of private memory and
// hundreds of page faults before main).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sulip {

struct BuiltinWordRow {
  std::string_view key;      // the typed Latin word
  std::u8string_view value;  // its Bangla word
};

// Where one row's texts lie in the table's text.
struct BuiltinWordPlace {
  std::uint32_t key;
  std::uint32_t value;
  std::uint16_t keySize;
  std::uint16_t valueSize;
};

// The rows, read in place: an indexable, iterable range of BuiltinWordRow.
class BuiltinWordRows {
 public:
  constexpr BuiltinWordRows(std::span<const BuiltinWordPlace> places, std::u8string_view text)
      : places_(places), text_(text) {}

  std::size_t size() const { return places_.size(); }
  BuiltinWordRow operator[](std::size_t i) const {
    const BuiltinWordPlace& place = places_[i];
    return {std::string_view(reinterpret_cast<const char*>(text_.data()) + place.key, place.keySize),
            text_.substr(place.value, place.valueSize)};
  }

  class Iterator {
   public:
    Iterator(const BuiltinWordRows& rows, std::size_t i) : rows_(&rows), i_(i) {}
    BuiltinWordRow operator*() const { return (*rows_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const BuiltinWordRows* rows_;
    std::size_t i_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

 private:
  std::span<const BuiltinWordPlace> places_;
  std::u8string_view text_;
};

BuiltinWordRows builtinWordRows();

// The numbers of the rows sorted by key, one per key: the first row of a
// repeated key. Worked out when the table is written, so that the lookup
// reads only the rows it compares.
std::span<const std::uint32_t> builtinWordKeyOrder();

}  // namespace sulip
