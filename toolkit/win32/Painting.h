#pragma once
// Drawing with GDI: a double-buffered paint of a window, text through the
// system's shaping (DrawTextW hands complex scripts to Uniscribe), the
// program's glyphs drawn from lines and shapes so they stay sharp at every
// DPI, and the tray's icons.

#include <string_view>

#include "toolkit/Controls.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

// BeginPaint on a window, drawing into an off-screen bitmap that is copied
// to the window when the paint ends, so that nothing flickers.
class BufferedPaint {
 public:
  explicit BufferedPaint(HWND window);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  HDC dc() const { return memory_; }
  const RECT& client() const { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC target_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  RECT client_{};
};

void fillRect(HDC dc, const RECT& rect, COLORREF color);
void frameRect(HDC dc, const RECT& rect, COLORREF color);
void fillRoundRect(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF frame);

// Whether a text holds Bangla letters or signs.
bool hasBangla(std::u16string_view text);

// DrawTextW with a font and colour on a transparent background; text
// without Bangla in the font's Latin twin (latinFontOf).
void drawText(HDC dc, std::u16string_view text, RECT rect, UINT format, HFONT font, COLORREF color);

// The glyph buttons' glyphs and the bar's image list (0 drag handle,
// 1 layout, 2 close, 3 settings, 4 information; 5 to 7 the drag handle,
// settings and information for the bright styles).
void drawGlyph(HDC dc, Glyph glyph, const RECT& box, COLORREF color);
void drawBarImage(HDC dc, int index, const RECT& box, COLORREF color);

// The splash window's image list: the program's picture, a Bangla letter
// on a rounded square; index 1 for a dark background, any other for a
// light one.
void drawSplashPicture(HDC dc, int index, const RECT& box);

// The tray's icons: 0 Bangla typing on, 1 English. The caller destroys it.
HICON createTrayIcon(int index);

// The toolkit's text measurement through GDI: measured at the system DPI,
// given at 96 DPI (the forms scale what they lay out from it).
TextMetrics gdiTextMetrics();

}  // namespace sulip::toolkit::win32
