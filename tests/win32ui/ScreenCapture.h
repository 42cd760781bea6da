#pragma once
// What the screen shows of a rectangle, saved as a picture file: the
// interface tests' and the screenshot program's captures.

#include <filesystem>

#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

// The screen's pixels of a rectangle, written as a 24-bit BMP file.
bool saveScreenRect(const RECT& rect, const std::filesystem::path& file);

// The popup menu being shown, waited for up to five seconds from another
// thread than the menu's; null when none shows.
HWND waitForShownMenu();

}  // namespace sulip::toolkit::win32
