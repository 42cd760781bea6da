#pragma once
// The program's visual styles, drawn by Qt: each name the style manager
// lists has a palette and a style sheet of our own design, made from the
// colours of toolkit/StylePalettes.h.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/StylePalettes.h"

class QApplication;

namespace sulip::toolkit::qt {

using StyleColors = StyleColorSet<QColor>;

// The ten style names, in the order the settings window lists them.
const std::vector<std::u16string>& styleNames();
bool isStyleName(std::u16string_view name);

// The colours of a style (toolkit/StylePalettes.h) as Qt colours; the
// system style and an unknown name get those of the palette Qt's own style
// gives (they need the application).
StyleColors styleColors(std::u16string_view name);
QPalette stylePalette(std::u16string_view name);
// The style's sheet; empty for the system style and an unknown name.
QString styleSheet(std::u16string_view name);

// The font of every window: Latin text in DejaVu Sans and Bangla in Lohit
// Bengali (Qt shapes the conjuncts and vowel signs with HarfBuzz).
QFont interfaceFont(int pointSize = 10);

// Applies a style to the whole application; false (and nothing changed)
// for an unknown name.
bool applyStyle(QApplication& application, std::u16string_view name);

}  // namespace sulip::toolkit::qt
