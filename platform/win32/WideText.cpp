/*
 * Converts UTF-16 to UTF-8 with WideCharToMultiByte in two passes: one sizes the string and the
 * other fills it.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

namespace sulip::platform::win32 {

std::string toUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  // With no output buffer, the call returns the number of bytes needed.
  const int size = WideCharToMultiByte(CP_UTF8, 0, units, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, units, length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace sulip::platform::win32
