#pragma once
// The Windows headers as the interface's units want them, and the small
// conversions between the toolkit's values and the API's.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <string_view>

#include "toolkit/Graphics.h"

namespace sulip::toolkit::win32 {

// UTF-16 in both: the API's wide strings are the toolkit's u16strings.
inline std::wstring wideOf(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string textOf(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// The text of a window (GetWindowTextW).
std::u16string windowText(HWND window);

inline RECT rectOf(const Bounds& b) { return RECT{b.left, b.top, b.left + b.width, b.top + b.height}; }
inline COLORREF colorRefOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return RGB(r, g, b); }

// The window messages of the interface itself.
namespace wm {
// Redraw a peer from its model on the GUI thread (a worker changed it).
inline constexpr UINT kSync = WM_APP + 0x51;
// The tray icon's notifications.
inline constexpr UINT kTray = WM_APP + 0x52;
// A form that leaves the keys where the user types was activated by
// something other than a click: they go back there.
inline constexpr UINT kGiveBackKeys = WM_APP + 0x54;
}  // namespace wm

}  // namespace sulip::toolkit::win32
