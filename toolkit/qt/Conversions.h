#pragma once
// The toolkit's plain values as Qt's.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "toolkit/Font.h"
#include "toolkit/Graphics.h"
#include "toolkit/TextMetrics.h"

namespace sulip::toolkit::qt {

inline QString toQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string toU16(const QString& text) { return text.toStdU16String(); }

// An RGB colour as it is; a system colour from the palette; clNone and
// clDefault as an invalid colour (the caller's default then applies).
QColor toQColor(Color color, const QPalette& palette);

// The class library's default font ("Segoe UI") becomes the interface
// font; any other name is asked for first, with the interface font's
// families behind it for the scripts it lacks.
QFont toQFont(const Font& font);

inline QRect toQRect(const Bounds& b) { return QRect(b.left, b.top, b.width, b.height); }

// Text measured by Qt in the font it will be drawn with.
TextMetrics qtTextMetrics();

}  // namespace sulip::toolkit::qt
