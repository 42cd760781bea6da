#pragma once
// The case-insensitive order of the encodings' character lists.
//
// Both texts are case-folded code point by code point (Unicode simple case
// folding) and the folded texts are compared by UTF-16 code units. Because
// the order is "compare the images under one fixed mapping", it is a strict
// weak order, which the lists' sorting and binary search rely on. Nothing is
// ignorable: ZWJ (U+200D) and ZWNJ (U+200C) are Bangla joiners and must stay
// distinct from the text without them, unlike in a locale collation.

#include <string_view>

namespace sulip {

// Negative, zero or positive as `a` orders before, with, or after `b`.
int compareTextIgnoreCase(std::u16string_view a, std::u16string_view b);

struct TextLessIgnoreCase {
  bool operator()(std::u16string_view a, std::u16string_view b) const {
    return compareTextIgnoreCase(a, b) < 0;
  }
};

}  // namespace sulip
