#pragma once
// The program's own glyphs, drawn with QPainter paths so that they stay
// sharp at every size: the bar's image list, the glyph buttons' kinds and
// the two tray icons.

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace sulip::toolkit::qt {

enum class Glyph { drag, keyboard, close, settings, info, lock, unlock, minimise, up, down, restart };

// One glyph in one colour on a transparent square of `size` pixels.
QPixmap drawGlyph(Glyph glyph, const QColor& color, int size);
QIcon glyphIcon(Glyph glyph, const QColor& color);

// The bar's image list. 0 drag handle, 1 layout (keyboard), 2 close,
// 3 settings, 4 information: a mid grey that reads on light and dark bars;
// 5, 6 and 7 are the drag handle, settings and information in dark ink for
// the bright styles. An index outside the list gives an empty icon.
inline constexpr int kBarImageCount = 8;
QIcon barImage(int index);

// The tray icon's image list: 0 Bangla typing on, 1 English. Other
// indices give an empty icon.
QIcon trayImage(int index);

}  // namespace sulip::toolkit::qt
