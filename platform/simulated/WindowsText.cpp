/*
 * Converts between UTF-16 and UTF-8 with ICU, putting U+FFFD in place of invalid sequences, and
 * upper-cases UTF-16 one code unit at a time.
 */
#include "platform/simulated/WindowsText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace sulip::platform {

std::string toUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  // Three bytes per unit is enough: a BMP unit needs at most three, and a surrogate pair needs
  // four for its two units.
  std::string out(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  // On any ICU error the result is empty rather than partial.
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return out;
}

std::u16string toUtf16(std::string_view text) {
  if (text.empty()) return {};
  // Each UTF-8 byte yields at most one UTF-16 unit.
  std::u16string out(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return out;
}

std::u16string upperCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& unit : out) {
    if (!U16_IS_SURROGATE(unit)) {
      const UChar32 upper = u_toupper(unit);
      // A mapping that would need a surrogate pair leaves the unit unchanged.
      if (upper <= 0xFFFF) unit = static_cast<char16_t>(upper);
    }
  }
  return out;
}

}  // namespace sulip::platform
