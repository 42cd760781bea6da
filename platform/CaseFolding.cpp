/*
 * Folds one code point with ICU's default simple folding; values beyond U+10FFFF pass through
 * untouched.
 */
#include "platform/CaseFolding.h"

#include <unicode/uchar.h>

namespace sulip::platform {

char32_t foldCase(char32_t c) {
  if (c > 0x10FFFF) return c;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

}  // namespace sulip::platform
