#include "toolkit/win32/Painting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {

BufferedPaint::BufferedPaint(HWND window) : window_(window) {
  target_ = BeginPaint(window, &paint_);
  GetClientRect(window, &client_);
  memory_ = CreateCompatibleDC(target_);
  bitmap_ = CreateCompatibleBitmap(target_, std::max<LONG>(client_.right, 1), std::max<LONG>(client_.bottom, 1));
  previous_ = SelectObject(memory_, bitmap_);
  SetBkMode(memory_, TRANSPARENT);
}

BufferedPaint::~BufferedPaint() {
  BitBlt(target_, 0, 0, client_.right, client_.bottom, memory_, 0, 0, SRCCOPY);
  SelectObject(memory_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
  EndPaint(window_, &paint_);
}

void fillRect(HDC dc, const RECT& rect, COLORREF color) {
  SetDCBrushColor(dc, color);
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void frameRect(HDC dc, const RECT& rect, COLORREF color) {
  SetDCBrushColor(dc, color);
  FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void fillRoundRect(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF frame) {
  SetDCBrushColor(dc, fill);
  SetDCPenColor(dc, frame);
  const HGDIOBJ brush = SelectObject(dc, GetStockObject(DC_BRUSH));
  const HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
  RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, radius * 2, radius * 2);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
}

namespace {

bool isBangla(wchar_t c) { return (c >= 0x0980 && c <= 0x09FF) || c == 0x200C || c == 0x200D || c == 0x0964 || c == 0x0965; }

// The text cut where it changes between Bangla and other scripts; a space
// stays with the run before it.
std::vector<std::wstring> scriptRuns(const std::wstring& text) {
  std::vector<std::wstring> runs;
  bool bangla = false;
  for (const wchar_t c : text) {
    const bool neutral = c == L' ';
    if (runs.empty() || (!neutral && isBangla(c) != bangla)) {
      runs.emplace_back();
      if (!neutral) bangla = isBangla(c);
    }
    runs.back() += c;
  }
  return runs;
}

bool anyBangla(std::wstring_view text) { return std::any_of(text.begin(), text.end(), isBangla); }

// The font a run is drawn in: `font`, or its Latin twin for a run without
// Bangla.
HFONT runFont(HFONT font, std::wstring_view run) { return anyBangla(run) ? font : latinFontOf(font); }

// The width of a run in `font` (or its twin); leaves `font` selected.
int runWidth(HDC dc, HFONT font, const std::wstring& run) {
  SelectObject(dc, runFont(font, run));
  RECT box{0, 0, 0, 0};
  DrawTextW(dc, run.c_str(), static_cast<int>(run.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, font);
  return box.right - box.left;
}

}  // namespace

bool hasBangla(std::u16string_view text) { return anyBangla(wideOf(text)); }

void drawText(HDC dc, std::u16string_view text, RECT rect, UINT format, HFONT font, COLORREF color) {
  const std::wstring wide = wideOf(text);
  const HGDIOBJ previous = SelectObject(dc, font);
  SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  const std::vector<std::wstring> runs = (format & DT_SINGLELINE) != 0 ? scriptRuns(wide) : std::vector<std::wstring>{};
  if (runs.size() <= 1) {
    SelectObject(dc, runFont(font, wide));
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, format | DT_NOPREFIX);
  } else {
    // A line mixing Bangla with Latin is drawn run by run: a complex-script
    // line is shaped as a whole in one font, and a Bangla font without
    // Latin letters (as under Wine) would show boxes for them, while a run
    // of its own takes the system's font fallback.
    int total = 0;
    std::vector<int> widths;
    for (const std::wstring& run : runs) total += widths.emplace_back(runWidth(dc, font, run));
    int x = rect.left;
    if ((format & DT_CENTER) != 0) x = rect.left + (rect.right - rect.left - total) / 2;
    if ((format & DT_RIGHT) != 0) x = rect.right - total;
    const UINT runFormat = (format & ~(DT_CENTER | DT_RIGHT)) | DT_LEFT | DT_NOPREFIX;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      RECT box{x, rect.top, std::min<LONG>(rect.right, x + widths[i]), rect.bottom};
      if (box.left >= rect.right) break;
      SelectObject(dc, runFont(font, runs[i]));
      DrawTextW(dc, runs[i].c_str(), static_cast<int>(runs[i].size()), &box, runFormat);
      x += widths[i];
    }
  }
  SelectObject(dc, previous);
}

namespace {

// A pen of a width scaled to the box, selected for the life of the object.
class Pen {
 public:
  Pen(HDC dc, COLORREF color, int width) : dc_(dc) {
    pen_ = CreatePen(PS_SOLID, std::max(1, width), color);
    previous_ = SelectObject(dc, pen_);
  }
  ~Pen() {
    SelectObject(dc_, previous_);
    DeleteObject(pen_);
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ previous_;
};

void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// The square the glyph is drawn in: centred in the box, at most 16 pixels
// at 96 DPI (and as much larger as the display is scaled) so that a large
// button keeps a small glyph.
RECT glyphSquare(HDC dc, const RECT& box) {
  const int dpi = static_cast<int>(dpiOf(WindowFromDC(dc)));
  const int largest = MulDiv(16, dpi, 96), margin = MulDiv(4, dpi, 96);
  const int side = std::max<int>(6, std::min<int>({box.right - box.left, box.bottom - box.top, largest}) - margin);
  const int left = (box.left + box.right - side) / 2;
  const int top = (box.top + box.bottom - side) / 2;
  return RECT{left, top, left + side, top + side};
}

void filledPolygon(HDC dc, const POINT* points, int count, COLORREF color) {
  SetDCBrushColor(dc, color);
  SetDCPenColor(dc, color);
  const HGDIOBJ brush = SelectObject(dc, GetStockObject(DC_BRUSH));
  const HGDIOBJ pen = SelectObject(dc, GetStockObject(DC_PEN));
  Polygon(dc, points, count);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
}

void drawGear(HDC dc, const RECT& s, COLORREF color) {
  const int cx = (s.left + s.right) / 2, cy = (s.top + s.bottom) / 2;
  const int outer = (s.right - s.left) / 2, inner = outer * 2 / 3;
  const int w = std::max(1, outer / 3);
  Pen pen(dc, color, w);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265 / 4;
    line(dc, cx + static_cast<int>(inner * std::cos(a)), cy + static_cast<int>(inner * std::sin(a)),
         cx + static_cast<int>(outer * std::cos(a)), cy + static_cast<int>(outer * std::sin(a)));
  }
  const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, cx - inner, cy - inner, cx + inner + 1, cy + inner + 1);
  SelectObject(dc, brush);
}

void drawLock(HDC dc, const RECT& s, COLORREF color, bool open) {
  const int w = s.right - s.left;
  const RECT body{s.left + w / 6, s.top + w * 4 / 9, s.right - w / 6, s.bottom};
  fillRect(dc, body, color);
  Pen pen(dc, color, std::max(1, w / 8));
  const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int left = s.left + w / 4 + (open ? w / 4 : 0), right = s.right - w / 4 + (open ? w / 4 : 0);
  Arc(dc, left, s.top, right, s.top + w * 2 / 3, right, s.top + w / 3, left, s.top + w / 3);
  line(dc, left, s.top + w / 3, left, body.top);
  if (!open) line(dc, right - 1, s.top + w / 3, right - 1, body.top);
  SelectObject(dc, brush);
}

}  // namespace

void drawGlyph(HDC dc, Glyph glyph, const RECT& box, COLORREF color) {
  const RECT s = glyphSquare(dc, box);
  const int w = s.right - s.left;
  const int stroke = std::max(1, w / 8);
  switch (glyph) {
    case Glyph::close: {
      Pen pen(dc, color, stroke);
      line(dc, s.left, s.top, s.right, s.bottom);
      line(dc, s.left, s.bottom - 1, s.right, s.top - 1);
      break;
    }
    case Glyph::minimize: {
      Pen pen(dc, color, stroke);
      line(dc, s.left, (s.top + s.bottom) / 2, s.right, (s.top + s.bottom) / 2);
      break;
    }
    case Glyph::arrowUp: {
      const POINT p[3] = {{s.left, s.bottom - w / 4}, {s.right, s.bottom - w / 4}, {(s.left + s.right) / 2, s.top + w / 4}};
      filledPolygon(dc, p, 3, color);
      break;
    }
    case Glyph::arrowDown: {
      const POINT p[3] = {{s.left, s.top + w / 4}, {s.right, s.top + w / 4}, {(s.left + s.right) / 2, s.bottom - w / 4}};
      filledPolygon(dc, p, 3, color);
      break;
    }
    case Glyph::lock: drawLock(dc, s, color, false); break;
    case Glyph::unlock: drawLock(dc, s, color, true); break;
    case Glyph::menu: drawGear(dc, s, color); break;
    case Glyph::none: break;
  }
}

void drawBarImage(HDC dc, int index, const RECT& box, COLORREF color) {
  const RECT s = glyphSquare(dc, box);
  const int w = s.right - s.left;
  switch (index % 5 == 0 && index > 0 ? 0 : index >= 5 ? index - 3 : index) {
    case 0: {  // drag handle: two columns of dots
      const int dot = std::max(2, w / 6);
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
          const int x = s.left + w / 4 + col * w / 3, y = s.top + w / 8 + row * w / 3;
          fillRect(dc, RECT{x, y, x + dot, y + dot}, color);
        }
      }
      break;
    }
    case 1: {  // layout: a keyboard
      const RECT body{s.left, s.top + w / 4, s.right, s.bottom - w / 6};
      frameRect(dc, body, color);
      const int key = std::max(1, w / 8);
      for (int col = 0; col < 4; ++col) {
        const int x = body.left + 2 + col * (w - 4) / 4;
        fillRect(dc, RECT{x, body.top + 2, x + key, body.top + 2 + key}, color);
      }
      fillRect(dc, RECT{body.left + w / 4, body.bottom - 2 - key, body.right - w / 4, body.bottom - 2}, color);
      break;
    }
    case 2: drawGlyph(dc, Glyph::close, box, color); break;
    case 3: drawGear(dc, s, color); break;
    case 4: {  // information: an "i" in a ring
      Pen pen(dc, color, std::max(1, w / 10));
      const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Ellipse(dc, s.left, s.top, s.right, s.bottom);
      SelectObject(dc, brush);
      const int cx = (s.left + s.right) / 2;
      fillRect(dc, RECT{cx - w / 16 - 1, s.top + w * 3 / 16, cx + w / 16 + 1, s.top + w * 5 / 16}, color);
      fillRect(dc, RECT{cx - w / 16 - 1, s.top + w * 7 / 16, cx + w / 16 + 1, s.bottom - w * 3 / 16}, color);
      break;
    }
    default: break;
  }
}

void drawSplashPicture(HDC dc, int index, const RECT& box) {
  const bool onDark = index == 1;
  const int side = std::min<int>(box.right - box.left, box.bottom - box.top);
  if (side <= 0) return;
  const int left = (box.left + box.right - side) / 2, top = (box.top + box.bottom - side) / 2;
  const RECT square{left, top, left + side, top + side};
  const COLORREF face = onDark ? RGB(0x8A, 0xB4, 0xF8) : RGB(0x1A, 0x73, 0xE8);
  fillRoundRect(dc, square, std::max(2, side / 6), face, face);
  // "অ", as on the tray icon, filling most of the square.
  Font font;
  font.setSize(std::max(6, side * 72 / 96 * 11 / 20));
  font.setStyle({.bold = true});
  drawText(dc, u"\u0985", square, DT_CENTER | DT_VCENTER | DT_SINGLELINE, fontFor(font, 96),
           onDark ? RGB(0x0B, 0x14, 0x28) : RGB(0xFF, 0xFF, 0xFF));
}

HICON createTrayIcon(int index) {
  const int side = GetSystemMetrics(SM_CXSMICON) > 0 ? GetSystemMetrics(SM_CXSMICON) : 16;
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP colour = CreateCompatibleBitmap(screen, side, side);
  const HBITMAP mask = CreateBitmap(side, side, 1, 1, nullptr);
  const HGDIOBJ previous = SelectObject(dc, colour);
  const bool bangla = index == 0;
  const RECT all{0, 0, side, side};
  fillRect(dc, all, bangla ? RGB(0x1A, 0x73, 0xE8) : RGB(0x60, 0x64, 0x6B));
  // "অ" for Bangla typing, "A" for English.
  Font font;
  font.setSize(std::max(6, side * 72 / 96 - 3));
  font.setStyle({.bold = true});
  drawText(dc, bangla ? u"\u0985" : u"A", all, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
           fontFor(font, 96), RGB(0xFF, 0xFF, 0xFF));
  SelectObject(dc, previous);
  // An all-black mask: every pixel of the colour bitmap is shown.
  SelectObject(dc, mask);
  PatBlt(dc, 0, 0, side, side, BLACKNESS);
  SelectObject(dc, previous);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  const HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return icon;
}

namespace {

// A length measured at the screen's DPI in the units the program lays its
// windows out in (pixels at 96 DPI), rounded up: scaled back to the
// screen's DPI it is never shorter than measured.
std::int32_t atDesignScale(int measured, UINT dpi) {
  return static_cast<std::int32_t>((static_cast<long long>(measured) * 96 + dpi - 1) / dpi);
}

}  // namespace

TextMetrics gdiTextMetrics() {
  TextMetrics metrics;
  metrics.width = [](const Font& font, std::u16string_view text) {
    const HDC dc = GetDC(nullptr);
    const UINT dpi = dpiOf(nullptr);
    const HFONT gdiFont = fontFor(font, dpi);
    const HGDIOBJ previous = SelectObject(dc, gdiFont);
    // Measured run by run, as drawText draws a line.
    int width = 0;
    for (const std::wstring& run : scriptRuns(wideOf(text))) width += runWidth(dc, gdiFont, run);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    // Unsmoothed text may be inked a few pixels past the extents reported
    // (as under Wine, up to a pixel in some twenty, and two past a short
    // word's last letter): room for it, so that a label sized to its
    // caption shows all of it.
    if (width > 0 && !smoothedText()) width += 2 + width / 16;
    return atDesignScale(width, dpi);
  };
  metrics.lineHeight = [](const Font& font) {
    const HDC dc = GetDC(nullptr);
    const UINT dpi = dpiOf(nullptr);
    const HGDIOBJ previous = SelectObject(dc, fontFor(font, dpi));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return atDesignScale(tm.tmHeight, dpi);
  };
  return metrics;
}

}  // namespace sulip::toolkit::win32
