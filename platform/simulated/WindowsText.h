#pragma once
// Text helpers of the simulated desktop: the UTF-16 text of the Windows API
// against the UTF-8 of Linux, and the case-insensitive comparison Windows
// uses for names (variables, registry keys, file names).

#include <string>
#include <string_view>

namespace sulip::platform {

// Invalid sequences (a lone surrogate, a broken byte sequence) become U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string toUtf16(std::string_view text);

// Upper-cases unit by unit with the simple case mapping, as Windows does
// for names; surrogates are kept.
std::u16string upperCase(std::u16string_view text);

}  // namespace sulip::platform
