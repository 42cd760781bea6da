#include "toolkit/qt/Styles.h"

#include <QApplication>

#include <algorithm>
#include <array>

namespace sulip::toolkit::qt {

namespace {

struct NamedStyle {
  std::u16string_view name;
  StyleColors colors;
};

QColor rgb(unsigned value) { return QColor::fromRgb(value >> 16, (value >> 8) & 0xFF, value & 0xFF); }

StyleColors colors(unsigned window, unsigned base, unsigned text, unsigned button, unsigned highlight,
                   unsigned highlightedText, unsigned border, unsigned titleBar, unsigned titleText, bool dark) {
  return StyleColors{rgb(window), rgb(base),      rgb(text),   rgb(button),   rgb(text),
                     rgb(highlight), rgb(highlightedText), rgb(border), rgb(titleBar), rgb(titleText),
                     dark};
}

const std::array<NamedStyle, 10>& table() {
  //                                          window    base      text      button    highlight sel.text  border    title     titleText
  static const std::array<NamedStyle, 10> styles{{
      {u"Sulip Classic Dark", colors(0x2B2B2B, 0x1E1E1E, 0xE6E6E6, 0x3A3A3A, 0x3571B0, 0xFFFFFF, 0x4A4A4A, 0x202020, 0xE6E6E6, true)},
      {u"Sulip Classic Light", colors(0xF0F0F0, 0xFFFFFF, 0x1A1A1A, 0xE1E1E1, 0x0A64C2, 0xFFFFFF, 0xADADAD, 0xDCDCDC, 0x1A1A1A, false)},
      {u"Sulip Dark", colors(0x1F2227, 0x16181C, 0xE8EAED, 0x2C3038, 0x356CB5, 0xFFFFFF, 0x3A3F48, 0x121417, 0xC9CDD3, true)},
      {u"Sulip Dark Blue", colors(0x14213D, 0x0E1830, 0xE5ECF6, 0x1D2F55, 0x3470CC, 0xFFFFFF, 0x2A3F6B, 0x0B1428, 0xBFD0EA, true)},
      {u"Sulip Iceberg", colors(0xE8F1F5, 0xF7FBFD, 0x15303D, 0xD3E4EC, 0x2A7597, 0xFFFFFF, 0xA9C6D3, 0xC9DDE6, 0x15303D, false)},
      {u"Sulip Light", colors(0xFAFAFA, 0xFFFFFF, 0x202124, 0xECEFF1, 0x1A73E8, 0xFFFFFF, 0xC8CCD0, 0xECEFF1, 0x3C4043, false)},
      {u"Sulip Light Blue", colors(0xDCECFB, 0xF2F8FE, 0x0F2A44, 0xC3DCF5, 0x2B6CB0, 0xFFFFFF, 0x93B9DE, 0xB5D3F1, 0x0F2A44, false)},
      {u"Sulip Oravel Dark", colors(0x2A211C, 0x1F1814, 0xF3E6DC, 0x3B2E26, 0xAD5421, 0xFFFFFF, 0x54433A, 0x1B1511, 0xE8CDB8, true)},
      {u"Sulip Oravel Light", colors(0xFBF3EC, 0xFFFAF6, 0x3A2416, 0xF2E1D2, 0xAE4F18, 0xFFFFFF, 0xDDBFA6, 0xEED6C2, 0x3A2416, false)},
      {u"Sulip Yellow", colors(0xFFF4B8, 0xFFFBE0, 0x2B2500, 0xFFE873, 0x8C6D00, 0xFFFFFF, 0xD9C24A, 0xFFE14D, 0x2B2500, false)},
  }};
  return styles;
}

const NamedStyle* find(std::u16string_view name) {
  const auto& styles = table();
  const auto found = std::find_if(styles.begin(), styles.end(), [&](const NamedStyle& s) { return s.name == name; });
  return found == styles.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<std::u16string>& styleNames() {
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> list;
    for (const NamedStyle& style : table()) list.emplace_back(style.name);
    return list;
  }();
  return names;
}

bool isStyleName(std::u16string_view name) { return find(name) != nullptr; }

const StyleColors& styleColors(std::u16string_view name) {
  const NamedStyle* style = find(name);
  return style != nullptr ? style->colors : find(u"Sulip Light")->colors;
}

QPalette stylePalette(std::u16string_view name) {
  const StyleColors& c = styleColors(name);
  QPalette palette;
  palette.setColor(QPalette::Window, c.window);
  palette.setColor(QPalette::WindowText, c.text);
  palette.setColor(QPalette::Base, c.base);
  palette.setColor(QPalette::AlternateBase, c.button);
  palette.setColor(QPalette::Text, c.text);
  palette.setColor(QPalette::Button, c.button);
  palette.setColor(QPalette::ButtonText, c.buttonText);
  palette.setColor(QPalette::Highlight, c.highlight);
  palette.setColor(QPalette::HighlightedText, c.highlightedText);
  palette.setColor(QPalette::ToolTipBase, c.base);
  palette.setColor(QPalette::ToolTipText, c.text);
  palette.setColor(QPalette::PlaceholderText, c.border);
  palette.setColor(QPalette::Mid, c.border);
  QColor disabled = c.text;
  disabled.setAlpha(110);
  palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
  return palette;
}

QString styleSheet(std::u16string_view name) {
  const StyleColors& c = styleColors(name);
  const auto hex = [](const QColor& color) { return color.name(QColor::HexRgb); };
  const QString hover = hex(c.dark ? c.button.lighter(125) : c.button.darker(108));
  // Buttons with colours of their own (the language switch) get them from
  // their peer's own sheet, which overrides this one.
  return QStringLiteral(
             "QWidget { background-color: %1; color: %2; }"
             "QLabel, QCheckBox, QRadioButton { background: transparent; }"
             "QPushButton, QToolButton { background-color: %3; color: %2; border: 1px solid %4;"
             " border-radius: 3px; padding: 3px 8px; }"
             "QPushButton:hover, QToolButton:hover { background-color: %5; }"
             "QPushButton:pressed, QToolButton:pressed { background-color: %6; color: %7; }"
             "QCheckBox::indicator, QRadioButton::indicator { width: 12px; height: 12px;"
             " border: 1px solid %4; background-color: %8; }"
             "QRadioButton::indicator { border-radius: 7px; }"
             "QCheckBox::indicator:checked, QRadioButton::indicator:checked { background-color: %6;"
             " border: 1px solid %6; }"
             "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QTableWidget, QListWidget {"
             " background-color: %8; color: %2; border: 1px solid %4; selection-background-color: %6;"
             " selection-color: %7; }"
             "QComboBox QAbstractItemView { background-color: %8; color: %2; }"
             "QMenu { background-color: %8; color: %2; border: 1px solid %4; }"
             "QMenu::item:selected { background-color: %6; color: %7; }"
             "QMenu::item:disabled { color: %4; }"
             "QMenu::separator { height: 1px; background: %4; margin: 3px 6px; }"
             "QSlider::groove:horizontal { height: 4px; background: %4; border-radius: 2px; }"
             "QSlider::handle:horizontal { background: %6; width: 12px; margin: -5px 0; border-radius: 6px; }"
             "QHeaderView::section { background-color: %9; color: %10; border: none; }")
      .arg(hex(c.window), hex(c.text), hex(c.button), hex(c.border), hover, hex(c.highlight),
           hex(c.highlightedText), hex(c.base), hex(c.titleBar), hex(c.titleText));
}

QFont interfaceFont(int pointSize) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Lohit Bengali")});
  font.setPointSize(pointSize);
  // Lohit's thin strokes turn grey when smoothed without hinting.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

bool applyStyle(QApplication& application, std::u16string_view name) {
  if (!isStyleName(name)) return false;
  application.setFont(interfaceFont());
  application.setPalette(stylePalette(name));
  application.setStyleSheet(styleSheet(name));
  return true;
}

}  // namespace sulip::toolkit::qt
