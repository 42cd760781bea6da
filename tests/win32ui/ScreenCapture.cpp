/*
 * Copies a screen rectangle into a 24-bit, bottom-up DIB section held in a memory DC, which stays
 * alive until destruction so the captured bits can be written out as a BMP file or checked for a
 * single colour. saveScreenRect is a one-shot capture and save, and waitForShownMenu polls for a
 * visible popup menu window.
 */
#include "ScreenCapture.h"

#include <algorithm>
#include <fstream>

namespace sulip::toolkit::win32 {

namespace {

int widthOf(const RECT& rect) { return rect.right - rect.left; }
int heightOf(const RECT& rect) { return rect.bottom - rect.top; }
// BMP rows are padded to four bytes.
DWORD strideOf(const RECT& rect) { return (static_cast<DWORD>(widthOf(rect)) * 3 + 3) & ~3u; }

}  // namespace

// An empty or inverted rectangle leaves memory_ and bits_ null, so save returns false and
// oneColour returns true.
ScreenPicture::ScreenPicture(const RECT& rect) : rect_(rect) {
  if (widthOf(rect) <= 0 || heightOf(rect) <= 0) return;
  const HDC screen = GetDC(nullptr);
  memory_ = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = widthOf(rect);
  info.bmiHeader.biHeight = heightOf(rect);  // bottom-up, as BMP files store rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The bitmap stays selected until the destructor puts previous_ back, and bits_ points into its
  // memory, so it is valid only while this object lives.
  previous_ = SelectObject(memory_, bitmap_);
  BitBlt(memory_, 0, 0, widthOf(rect), heightOf(rect), screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
  // Any pending GDI drawing is completed before the pixels are read through bits_.
  GdiFlush();
  bits_ = static_cast<const std::uint8_t*>(bits);
  ReleaseDC(nullptr, screen);
}

ScreenPicture::~ScreenPicture() {
  if (memory_ == nullptr) return;
  SelectObject(memory_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

bool ScreenPicture::save(const std::filesystem::path& file) const {
  if (bits_ == nullptr) return false;
  // For example, width 101 gives 303 bytes per row, padded to 304, and height 50 gives 15200
  // bytes.
  const DWORD imageSize = strideOf(rect_) * static_cast<DWORD>(heightOf(rect_));
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = widthOf(rect_);
  info.biHeight = heightOf(rect_);
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  header.bfSize = header.bfOffBits + imageSize;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(bits_), imageSize);
  return out.good();
}

bool ScreenPicture::oneColour(const RECT& part) const {
  RECT inside{};
  // A part that misses the capture has no pixels that could differ, so it counts as one colour.
  if (bits_ == nullptr || !IntersectRect(&inside, &part, &rect_)) return true;
  // y is in screen coordinates and the rows are stored bottom-up: with rect_.bottom 100, y 99 is
  // row 0.
  const auto pixel = [&](LONG x, LONG y) {
    // Rows bottom-up.
    return bits_ + static_cast<DWORD>(rect_.bottom - 1 - y) * strideOf(rect_) + static_cast<DWORD>(x - rect_.left) * 3;
  };
  const std::uint8_t* first = pixel(inside.left, inside.top);
  for (LONG y = inside.top; y < inside.bottom; ++y) {
    for (LONG x = inside.left; x < inside.right; ++x) {
      if (!std::equal(first, first + 3, pixel(x, y))) return false;
    }
  }
  return true;
}

bool saveScreenRect(const RECT& rect, const std::filesystem::path& file) { return ScreenPicture(rect).save(file); }

HWND waitForShownMenu() {
  // Polls 500 times, 10 ms apart, for about five seconds in all.
  for (int i = 0; i < 500; ++i) {
    const HWND shown = FindWindowW(L"#32768", nullptr);
    if (shown != nullptr && IsWindowVisible(shown)) return shown;
    Sleep(10);
  }
  return nullptr;
}

}  // namespace sulip::toolkit::win32
