/*
 * Converts the toolkit's colours and fonts to Qt's and builds text metrics measured by Qt. A font
 * is converted by toQFont, starting from the interface font, and qtTextMetrics measures through
 * that same conversion so widths match what is drawn.
 */
#include "toolkit/qt/Conversions.h"

#include <QFontMetrics>

#include "toolkit/qt/Styles.h"

namespace sulip::toolkit::qt {

QColor toQColor(Color color, const QPalette& palette) {
  // The caller treats an invalid QColor as taking its own default.
  if (color.isNone() || color.isDefault()) return {};
  if (color.isSystem()) {
    if (color == colors::kWindow) return palette.color(QPalette::Base);
    if (color == colors::kWindowText) return palette.color(QPalette::WindowText);
    if (color == colors::kBtnFace) return palette.color(QPalette::Button);
    if (color == colors::kHighlight) return palette.color(QPalette::Highlight);
    if (color == colors::kHighlightText) return palette.color(QPalette::HighlightedText);
    if (color == colors::kBtnText) return palette.color(QPalette::ButtonText);
    if (color == colors::kGrayText) return palette.color(QPalette::Disabled, QPalette::Text);
    // Any system colour not matched above falls back to the window text colour.
    return palette.color(QPalette::WindowText);
  }
  return QColor(color.red(), color.green(), color.blue());
}

QFont toQFont(const Font& font) {
  // A size of zero or less takes the default size.
  QFont result = interfaceFont(font.size() > 0 ? font.size() : Font::kDefaultSize);
  if (font.name() != Font::kDefaultName && !font.name().empty()) {
    QStringList families = result.families();
    // The named family goes first, so Qt tries it before the interface font's families.
    families.prepend(toQString(font.name()));
    result.setFamilies(families);
  }
  result.setBold(font.style().bold);
  result.setItalic(font.style().italic);
  result.setUnderline(font.style().underline);
  result.setStrikeOut(font.style().strikeOut);
  return result;
}

TextMetrics qtTextMetrics() {
  TextMetrics metrics;
  metrics.width = [](const Font& font, std::u16string_view text) {
    // Each call builds new font metrics from the converted font.
    return static_cast<std::int32_t>(QFontMetrics(toQFont(font)).horizontalAdvance(toQString(text)));
  };
  metrics.lineHeight = [](const Font& font) {
    return static_cast<std::int32_t>(QFontMetrics(toQFont(font)).height());
  };
  return metrics;
}

}  // namespace sulip::toolkit::qt
