#pragma once
// The fixed table of Bangla letters and vowel signs that typists mix up.
//
// For each key it lists, in the order the variant look-up tries them, the
// spellings that may have been meant in its place. The table is part of the
// program (no file or setting changes it) and is built at compile time, so it
// is complete before any static initialiser or search can read it.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace sulip {

class ConfusableLetters {
 public:
  static constexpr std::size_t kMaxAlternatives = 3;

  struct Row {
    char32_t key;
    std::array<std::u16string_view, kMaxAlternatives> alternatives;
    std::size_t count;
  };

  constexpr ConfusableLetters();

  bool isKey(char32_t codePoint) const { return find(codePoint) != nullptr; }

  // The alternatives of a key in the order they are tried; empty for a code
  // point that is not a key.
  std::span<const std::u16string_view> alternatives(char32_t codePoint) const {
    const Row* row = find(codePoint);
    if (row == nullptr) return {};
    return {row->alternatives.data(), row->count};
  }

  std::span<const Row> rows() const { return rows_; }

 private:
  constexpr const Row* find(char32_t codePoint) const {
    for (const Row& row : rows_)
      if (row.key == codePoint) return &row;
    return nullptr;
  }

  std::array<Row, 25> rows_;
};

// Written as code points: several alternatives are sequences (a consonant
// with a nukta, a virama-joined cluster) that an editor could otherwise
// recompose into the precomposed letters the table deliberately avoids.
constexpr ConfusableLetters::ConfusableLetters()
    : rows_{{
          {U'\u0985', {u"\u0986", u"\u0993"}, 2},
          {U'\u0986', {u"\u0985", u"\u09BE"}, 2},
          {U'\u0987', {u"\u0988", u"\u09C0", u"\u09C8"}, 3},
          {U'\u09BF', {u"\u09C7", u"\u09C0"}, 2},
          {U'\u09BE', {u"\u09C7"}, 1},
          {U'\u09C7', {u"\u09BF", u"\u09CD\u09AF\u09BE"}, 2},
          {U'\u09AE', {u"\u09A8"}, 1},
          {U'\u09C1', {u"\u09C2"}, 1},
          {U'\u09CB', {u"\u09CC"}, 1},
          {U'\u09C0', {u"\u09BF", u"\u09C0"}, 2},
          {U'\u0988', {u"\u0987", u"\u09C0"}, 2},
          {U'\u0989', {u"\u098A", u"\u09C1"}, 2},
          {U'\u098A', {u"\u0989", u"\u09C1"}, 2},
          {U'\u09B6', {u"\u09B8", u"\u09B7"}, 2},
          {U'\u09B8', {u"\u09B6", u"\u09B7", u"\u099B"}, 3},
          {U'\u09A4', {u"\u099F", u"\u09A4\u09CD\u09A4"}, 2},
          {U'\u0997', {u"\u0997\u09CB"}, 1},
          {U'\u09AC', {u"\u09AC\u09CB", u"\u09AD"}, 2},
          {U'\u0995', {u"\u0995\u09CB"}, 1},
          {U'\u099F', {u"\u09A4"}, 1},
          {U'\u09B0', {u"\u09A1\u09BC", u"\u09A2\u09BC", u"\u09B0\u09CD"}, 3},
          {U'\u09A6', {u"\u09A1"}, 1},
          {U'\u09A1', {u"\u09A6"}, 1},
          {U'\u099C', {u"\u09AF", u"\u099D"}, 2},
          {U'\u09AF', {u"\u099C"}, 1},
      }} {}

// Read by the variant look-up; constant-initialised, never changed.
inline constexpr ConfusableLetters confusableLetters{};

}  // namespace sulip
