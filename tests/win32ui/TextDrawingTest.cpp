// Text as the peers draw it: every sign of a line is inked, in Bangla
// and in Latin alike, whatever the face the interface found has.

#include <algorithm>
#include <string>

#include "InterfaceFixture.h"
#include "toolkit/Font.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/win32/Painting.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {
namespace {

// `text` drawn black on white in the interface font from the left edge;
// `look` sees each pixel's grey level with its column.
template <typename Look>
void inspectInk(std::u16string_view text, Look look) {
  constexpr int kWidth = 300, kHeight = 40;
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, kWidth, kHeight};
  fillRect(dc, all, RGB(255, 255, 255));
  drawText(dc, text, all, DT_LEFT | DT_VCENTER | DT_SINGLELINE, fontFor(Font(), 96), RGB(0, 0, 0));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      look(x, (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) / 3);
    }
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// The darkest grey level of the text (255: nothing was drawn).
int darkestInk(std::u16string_view text) {
  int darkest = 255;
  inspectInk(text, [&](int, int grey) { darkest = std::min(darkest, grey); });
  return darkest;
}

// The last column with any ink.
int rightmostInk(std::u16string_view text) {
  int right = -1;
  inspectInk(text, [&](int x, int grey) { if (grey < 255) right = std::max(right, x); });
  return right;
}

// Latin signs a Bangla face may lack or draw faintly (the hyphen of an
// "On-Screen" caption, the digits of a number field, brackets), and Bangla.
TEST(TextDrawing, EverySignIsInkedInTheInterfaceFont) {
  const std::u16string_view texts[] = {u"-", u"10", u"(%)", u"F10", u"\u0995\u09CD\u09B7"};
  for (const std::u16string_view text : texts) {
    EXPECT_LT(darkestInk(text), 100) << std::string(text.begin(), text.end());
  }
}

// The suggestion list's words at the default size: each stroke of the
// Bangla face fully inked, not greyed out by smoothing (as Lohit Bengali's
// thin strokes were under Wine).
TEST(TextDrawing, BanglaWordsAreInkedFullyAtTheDefaultSize) {
  const std::u16string_view words[] = {u"\u0986\u09AE\u09C0", u"\u09AC\u09BE\u0982\u09B2\u09BE",
                                       u"\u0995\u09BF\u0982\u09AC\u09BE"};
  for (const std::u16string_view word : words) EXPECT_LT(darkestInk(word), 40);
}

// A label is as wide as its caption is measured: all of the caption's ink
// lies inside that width (unsmoothed text under Wine is inked a few pixels
// past the extents it reports, more for some letters than others).
TEST(TextDrawing, ALineIsInkedWithinTheWidthItIsMeasuredAt) {
  const TextMetrics metrics = gdiTextMetrics();
  const Font font;
  for (const std::u16string_view text : {u"On-Screen Keyboard", u"Encoding Converter", u"Fade after (seconds)", u"after",
                                         u"\u0995\u09BF\u0982\u09AC\u09BE"}) {
    EXPECT_LT(rightmostInk(text), metrics.width(font, text)) << std::string(text.begin(), text.end());
  }
}

// Text is measured in the units the forms are laid out in, pixels at 96
// DPI, whatever the screen's DPI: a form scales what it measures once, to
// the text as the screen draws it, not to half as much again (shown when
// the tests run at 144 DPI).
TEST(TextDrawing, TextIsMeasuredAt96DpiWhateverTheScreensDpi) {
  const TextMetrics metrics = gdiTextMetrics();
  const Font font;
  const UINT dpi = dpiOf(nullptr);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, fontFor(font, dpi));
  for (const std::u16string_view text : {u"Encoding Converter", u"Sulip Phonetic", u"Fade after (seconds)"}) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const std::wstring wide(text.begin(), text.end());
    SIZE drawn{};
    GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &drawn);
    const int scaled = MulDiv(metrics.width(font, text), static_cast<int>(dpi), 96);
    EXPECT_GE(scaled, drawn.cx);
    // The room left for unsmoothed ink, and no more.
    EXPECT_LE(scaled, drawn.cx + 4 + drawn.cx / 8);
  }
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace sulip::toolkit::win32
