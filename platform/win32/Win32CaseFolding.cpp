#include "platform/CaseFolding.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "platform/Utf16.h"

namespace sulip::platform {

namespace {

// Simple case folding brings together forms the system's lower-casing
// keeps apart: letters with no case pair of their own (micro sign, long s,
// final sigma, the Greek symbol letters, the old Cyrillic variants), the
// title-case digraphs, and the Kelvin, Ohm and Angstrom signs.
struct Folding {
  char32_t from;
  char32_t to;
};
constexpr Folding kVariantFoldings[] = {
    {0x00B5, 0x03BC}, {0x017F, 0x0073}, {0x01C5, 0x01C6}, {0x01C8, 0x01C9}, {0x01CB, 0x01CC},
    {0x01F2, 0x01F3}, {0x0345, 0x03B9}, {0x03C2, 0x03C3}, {0x03D0, 0x03B2}, {0x03D1, 0x03B8},
    {0x03D5, 0x03C6}, {0x03D6, 0x03C0}, {0x03F0, 0x03BA}, {0x03F1, 0x03C1}, {0x03F4, 0x03B8},
    {0x03F5, 0x03B5}, {0x1C80, 0x0432}, {0x1C81, 0x0434}, {0x1C82, 0x043E}, {0x1C83, 0x0441},
    {0x1C84, 0x0442}, {0x1C85, 0x0442}, {0x1C86, 0x044A}, {0x1C87, 0x0463}, {0x1C88, 0xA64B},
    {0x1E9B, 0x1E61}, {0x1E9E, 0x00DF}, {0x1FBE, 0x03B9}, {0x2126, 0x03C9}, {0x212A, 0x006B},
    {0x212B, 0x00E5},
};

// One code point through LCMapStringEx in the invariant locale; unchanged
// when the mapping would change its length.
char32_t lowerCase(char32_t c) {
  wchar_t in[2];
  const int length = toUtf16Units(c, in);
  wchar_t out[4] = {};
  const int written = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, in, length, out, 4, nullptr, nullptr, 0);
  if (written != length) return c;
  if (length == 1) return static_cast<char32_t>(out[0]);
  if (out[0] < 0xD800 || out[0] > 0xDBFF || out[1] < 0xDC00 || out[1] > 0xDFFF) return c;
  return 0x10000 + ((static_cast<char32_t>(out[0]) - 0xD800) << 10) + (static_cast<char32_t>(out[1]) - 0xDC00);
}

}  // namespace

char32_t foldCase(char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return c;
  const auto variant = std::lower_bound(std::begin(kVariantFoldings), std::end(kVariantFoldings), c,
                                        [](const Folding& f, char32_t key) { return f.from < key; });
  if (variant != std::end(kVariantFoldings) && variant->from == c) return variant->to;
  // Cherokee folds to its capitals, which came first in Unicode.
  if (c >= 0x13A0 && c <= 0x13F5) return c;
  if (c >= 0xAB70 && c <= 0xABBF) return c - 0xAB70 + 0x13A0;
  if (c >= 0x13F8 && c <= 0x13FD) return c - 8;
  return lowerCase(c);
}

}  // namespace sulip::platform
