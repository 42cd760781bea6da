#pragma once
// Letters as the system's character tables know them: what a held vowel
// sign of a fixed layout can still attach to.

namespace sulip::platform {

// Whether `c` is a letter (Unicode general category L). Vowel signs and
// other marks, digits, punctuation, symbols, lone surrogates and values
// beyond U+10FFFF are not.
bool isLetter(char32_t c);

}  // namespace sulip::platform
