/*
 * Answers with ICU's alphabetic test; values beyond U+10FFFF are refused before reaching it.
 */
#include "platform/Letters.h"

#include <unicode/uchar.h>

namespace sulip::platform {

bool isLetter(char32_t c) {
  if (c > 0x10FFFF) return false;
  return u_isalpha(static_cast<UChar32>(c)) != 0;
}

}  // namespace sulip::platform
