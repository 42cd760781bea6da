#pragma once
// The case folding of one code point, from the system's own tables: what
// the case-insensitive order of texts (layouts/TextCompare) is built on.

namespace sulip::platform {

// The simple case folding of `c` (one code point to one code point); a code
// point without a case, a lone surrogate or a value beyond U+10FFFF comes
// back unchanged.
char32_t foldCase(char32_t c);

}  // namespace sulip::platform
