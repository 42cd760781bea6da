#pragma once
// Windows' wide strings are UTF-16 like the program's std::u16string, so
// they pass between the two without conversion.

#include <string>
#include <string_view>

namespace sulip::platform::win32 {

inline const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

inline std::u16string fromWide(const wchar_t* text, std::size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

inline std::u16string fromWide(const wchar_t* text) {
  return text == nullptr ? std::u16string() : fromWide(text, std::char_traits<wchar_t>::length(text));
}

// For error messages: UTF-8, with unpaired surrogates replaced.
std::string toUtf8(std::u16string_view text);

}  // namespace sulip::platform::win32
