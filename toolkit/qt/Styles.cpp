/*
 * Turns the names kept by toolkit/StylePalettes.h into Qt colours, a palette and a style sheet,
 * and applies them to the whole application. Each lookup goes through stylePaletteOf; a name it
 * does not find falls back to the palette of Qt's own style and an empty sheet. applyStyle sets
 * the interface font, then the palette built by stylePalette, then the sheet built by styleSheet,
 * and both of those start from styleColors.
 */
#include "toolkit/qt/Styles.h"

#include <QApplication>
#include <QStyle>

#include <cstdint>

#include "toolkit/StylePalettes.h"

namespace sulip::toolkit::qt {

namespace {

// Unpacks a 0xRRGGBB value: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor rgb(std::uint32_t value) { return QColor::fromRgb(value >> 16, (value >> 8) & 0xFF, value & 0xFF); }

// The system style's colours: those of the palette Qt's own style gives.
StyleColors systemColors() {
  // The style's standard palette, not the application's, so colours a style set earlier with
  // setPalette are not read back here.
  const QPalette system = QApplication::style()->standardPalette();
  const QColor window = system.color(QPalette::Window);
  // Button and ButtonText fill two slots each, the second pair after Mid; the last field counts
  // the window as dark below lightness 128 of 255, so a window of #303030 (lightness 48) is dark.
  return StyleColors{window,
                     system.color(QPalette::Base),
                     system.color(QPalette::Text),
                     system.color(QPalette::Button),
                     system.color(QPalette::ButtonText),
                     system.color(QPalette::Highlight),
                     system.color(QPalette::HighlightedText),
                     system.color(QPalette::Mid),
                     system.color(QPalette::Button),
                     system.color(QPalette::ButtonText),
                     window.lightness() < 128};
}

}  // namespace

const std::vector<std::u16string>& styleNames() { return stylePaletteNames(); }

// True exactly when a palette is kept under the name.
bool isStyleName(std::u16string_view name) { return stylePaletteOf(name) != nullptr; }

StyleColors styleColors(std::u16string_view name) {
  const StylePalette* style = stylePaletteOf(name);
  // A name with no palette gets the colours of Qt's own style.
  if (style == nullptr) return systemColors();
  // Each packed colour of the palette goes through rgb.
  return style->converted(rgb);
}

QPalette stylePalette(std::u16string_view name) {
  // A name with no palette gets Qt's own style's palette unchanged.
  if (!isStyleName(name)) return QApplication::style()->standardPalette();
  const StyleColors c = styleColors(name);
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
  // The border colour doubles as placeholder text, dimmer than typed text.
  palette.setColor(QPalette::PlaceholderText, c.border);
  palette.setColor(QPalette::Mid, c.border);
  // Disabled text is the text colour at alpha 110 of 255, about 43% opaque; only the Disabled
  // group gets it, so active and inactive windows keep full text.
  QColor disabled = c.text;
  disabled.setAlpha(110);
  palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
  return palette;
}

QString styleSheet(std::u16string_view name) {
  // An empty sheet clears whatever sheet a style set before.
  if (!isStyleName(name)) return {};  // the system style's own look
  const StyleColors c = styleColors(name);
  const auto hex = [](const QColor& color) { return color.name(QColor::HexRgb); };
  // Dark styles lighten the button by 25%, light ones darken it by 8%: #404040 becomes #505050 on
  // hover. The placeholders: %1 window, %2 text, %3 button, %4 border, %5 hover, %6 highlight, %7
  // highlighted text, %8 base, %9 and %10 the title bar and its text.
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
  // DejaVu first keeps Latin letters and digits in one design; for Bangla
  // Qt notes that DejaVu cannot shape it and takes Lohit.
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Lohit Bengali")});
  font.setPointSize(pointSize);
  // Lohit's thin strokes turn grey when smoothed without hinting.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

bool applyStyle(QApplication& application, std::u16string_view name) {
  // An unknown name returns before anything is set, so the current look stays.
  if (!isStyleName(name)) return false;
  // The sheet comes last; for the widgets it names, its colours take the place of the palette's.
  application.setFont(interfaceFont());
  application.setPalette(stylePalette(name));
  application.setStyleSheet(styleSheet(name));
  return true;
}

}  // namespace sulip::toolkit::qt
