#include "platform/win32/Win32Basics.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {

std::u16string Win32Environment::get(std::u16string_view name) const {
  const std::u16string key(name);
  std::wstring value(256, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wide(key), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return {};  // unset, or set to ""
    // The variable may grow between the two calls; ask again until it fits.
    if (length < value.size()) return fromWide(value.data(), length);
    value.resize(length);
  }
}

int Win32MessageBoxes::show(std::u16string_view text, std::u16string_view caption, unsigned flags) {
  const std::u16string body(text), title(caption);
  return MessageBoxW(nullptr, wide(body), wide(title), flags | MB_TOPMOST | MB_SETFOREGROUND);
}

std::uint64_t Win32Clock::tickCount() const { return GetTickCount64(); }

}  // namespace sulip::platform::win32
