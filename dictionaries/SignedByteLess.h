#pragma once
// Order of the byte-string sets and maps of the word stores.
//
// The first differing byte decides, compared as a signed 8-bit value, so the
// lead and continuation bytes of Bangla text (0x80..0xFF) sort before ASCII;
// a string sorts before every longer string that it begins. std::less on
// std::string compares unsigned bytes and would put ASCII first, which would
// change which stored word a reader meets first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sulip {

struct SignedByteLess {
  using is_transparent = void;

  bool operator()(std::string_view a, std::string_view b) const {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
      const auto x = static_cast<std::int8_t>(a[i]);
      const auto y = static_cast<std::int8_t>(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

}  // namespace sulip
