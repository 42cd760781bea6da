#pragma once
// A code point as UTF-16 units, for the system calls and comparisons that
// take text unit by unit.

namespace sulip::platform {

// Writes the code point's units, one or (above the BMP) a surrogate pair,
// and returns how many.
template <typename Unit>
int toUtf16Units(char32_t c, Unit (&units)[2]) {
  if (c >= 0x10000) {
    units[0] = static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10));
    units[1] = static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF));
    return 2;
  }
  units[0] = static_cast<Unit>(c);
  return 1;
}

}  // namespace sulip::platform
