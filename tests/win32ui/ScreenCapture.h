#pragma once
// What the screen shows of a rectangle, saved as a picture file: the
// interface tests' and the screenshot program's captures.

#include <cstdint>
#include <filesystem>

#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

// The screen's pixels of a rectangle at one moment.
class ScreenPicture {
 public:
  explicit ScreenPicture(const RECT& rect);
  ~ScreenPicture();
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;

  // Written as a 24-bit BMP file.
  bool save(const std::filesystem::path& file) const;
  // Whether a part of it (in screen coordinates) is all one colour, as
  // where nothing was drawn.
  bool oneColour(const RECT& part) const;

 private:
  RECT rect_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  const std::uint8_t* bits_ = nullptr;
};

// The screen's pixels of a rectangle, written as a 24-bit BMP file.
bool saveScreenRect(const RECT& rect, const std::filesystem::path& file);

// The popup menu being shown, waited for up to five seconds from another
// thread than the menu's; null when none shows.
HWND waitForShownMenu();

}  // namespace sulip::toolkit::win32
