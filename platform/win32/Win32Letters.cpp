#include "platform/Letters.h"

#include <windows.h>

#include "platform/Utf16.h"

namespace sulip::platform {

namespace {

// The Bengali block's letters (general category Lo), as first and last
// code point. Windows' own "alphabetic" class takes in the vowel signs as
// well, so the block the layouts type is decided here; elsewhere that class
// is near enough.
struct Range {
  char32_t first;
  char32_t last;
};
constexpr Range kBengaliLetters[] = {
    {0x0980, 0x0980}, {0x0985, 0x098C}, {0x098F, 0x0990}, {0x0993, 0x09A8}, {0x09AA, 0x09B0},
    {0x09B2, 0x09B2}, {0x09B6, 0x09B9}, {0x09BD, 0x09BD}, {0x09CE, 0x09CE}, {0x09DC, 0x09DD},
    {0x09DF, 0x09E1}, {0x09F0, 0x09F1}, {0x09FC, 0x09FC},
};

}  // namespace

bool isLetter(char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  if (c >= 0x0980 && c <= 0x09FF) {
    for (const Range& range : kBengaliLetters) {
      if (c >= range.first && c <= range.last) return true;
    }
    return false;
  }
  wchar_t units[2];
  const int length = toUtf16Units(c, units);
  WORD type1[2] = {};
  if (!GetStringTypeW(CT_CTYPE1, units, length, type1)) return false;
  return (type1[0] & C1_ALPHA) != 0;
}

}  // namespace sulip::platform
