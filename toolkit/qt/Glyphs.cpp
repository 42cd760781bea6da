/*
 * Draws the program's icons in code. paintGlyph strokes or fills one glyph on a 24-unit grid,
 * drawGlyph scales that grid onto a transparent square pixmap of the asked size, and glyphIcon
 * gathers such pixmaps at several sizes into one QIcon. barImage and trayImage turn fixed indices
 * into icons, and any other index gives an empty QIcon. The tray badges do not use the grid: each
 * is a rounded filled square with one bold white letter in the interface font.
 */
#include "toolkit/qt/Glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "toolkit/qt/Styles.h"

namespace sulip::toolkit::qt {

namespace {

const QColor kMidGrey = QColor(0x7A, 0x83, 0x91);
const QColor kInk = QColor(0x2B, 0x2F, 0x36);

// Every glyph is drawn on a 24 × 24 grid and scaled to the size asked for.
void paintGlyph(QPainter& p, Glyph glyph, const QColor& color) {
  // The width is in grid units, so it grows with the glyph: 4 pixels at size 48, about 1.3 at size
  // 16.
  QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (glyph) {
    case Glyph::drag: {
      // Filled glyphs turn the pen off and the brush on; the round pen set above serves only the
      // stroked shapes.
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) p.drawEllipse(QPointF(9.0 + col * 6, 6.0 + row * 6), 1.8, 1.8);
      break;
    }
    case Glyph::keyboard: {
      p.drawRoundedRect(QRectF(3, 6, 18, 12), 2, 2);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) p.drawRect(QRectF(5.5 + col * 2.8, 8.5 + row * 3, 1.6, 1.6));
      p.drawRect(QRectF(8, 14.5, 8, 1.6));
      break;
    }
    case Glyph::close:
      p.drawLine(QPointF(7, 7), QPointF(17, 17));
      p.drawLine(QPointF(17, 7), QPointF(7, 17));
      break;
    case Glyph::settings: {
      // A cog: eight teeth around a ring.
      QPainterPath cog;
      constexpr int kTeeth = 8;
      // Sixteen stops around the circle: even ones are teeth at radius 8.5 and odd ones are gaps
      // at 6.5. Each adds two points π/20 (9°) either side of its angle. For i = 0 that gives
      // points at −9° and +9°, at radius 8.5.
      for (int i = 0; i < kTeeth * 2; ++i) {
        const double angle = M_PI * i / kTeeth;
        const double r = (i % 2 == 0) ? 8.5 : 6.5;
        const double a1 = angle - M_PI / (kTeeth * 2.5), a2 = angle + M_PI / (kTeeth * 2.5);
        const QPointF p1(12 + r * std::cos(a1), 12 + r * std::sin(a1));
        const QPointF p2(12 + r * std::cos(a2), 12 + r * std::sin(a2));
        if (i == 0) cog.moveTo(p1); else cog.lineTo(p1);
        cog.lineTo(p2);
      }
      cog.closeSubpath();
      // The hub circle is in the same path, so under the odd-even rule it is cut out as a hole
      // instead of being filled.
      cog.addEllipse(QPointF(12, 12), 2.8, 2.8);
      cog.setFillRule(Qt::OddEvenFill);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawPath(cog);
      break;
    }
    case Glyph::info: {
      p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
      p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawEllipse(QPointF(12, 7.8), 1.3, 1.3);
      break;
    }
    case Glyph::lock:
    case Glyph::unlock: {
      p.setBrush(color);
      // The body is filled and also outlined by the pen. The brush is then cleared so that the
      // shackle path is stroked but not filled.
      p.drawRoundedRect(QRectF(6, 11, 12, 9), 1.5, 1.5);
      p.setBrush(Qt::NoBrush);
      QPainterPath shackle;
      if (glyph == Glyph::lock) {
        shackle.moveTo(8.5, 11);
        shackle.lineTo(8.5, 8);
        // A half circle of radius 3.5 centred on (12, 8), swept from the left side over the top to
        // the right side. The closed shackle's right leg then comes back down to the body at y 11.
        shackle.arcTo(QRectF(8.5, 4.5, 7, 7), 180, -180);
        shackle.lineTo(15.5, 11);
      } else {
        // Open: the shackle swung up and to the right.
        shackle.moveTo(8.5, 11);
        shackle.lineTo(8.5, 6.5);
        shackle.arcTo(QRectF(8.5, 3, 7, 7), 180, -180);
        // The right leg stops at y 7.5, short of the body's top at 11.
        shackle.lineTo(15.5, 7.5);
      }
      p.drawPath(shackle);
      break;
    }
    case Glyph::minimise:
      p.drawLine(QPointF(7, 16), QPointF(17, 16));
      break;
    case Glyph::up:
      p.drawPolyline(QPolygonF({QPointF(7, 14.5), QPointF(12, 9.5), QPointF(17, 14.5)}));
      break;
    case Glyph::down:
      p.drawPolyline(QPolygonF({QPointF(7, 9.5), QPointF(12, 14.5), QPointF(17, 9.5)}));
      break;
    case Glyph::restart: {
      // drawArc takes sixteenths of a degree: the arc starts at 60° and spans 300°, which leaves a
      // 60° gap where the arrowhead is drawn.
      p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 300 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawPolygon(QPolygonF({QPointF(16.5, 3.5), QPointF(19.5, 8.5), QPointF(13.5, 8.8)}));
      break;
    }
  }
}

// A new QPixmap's contents are undefined, so it is cleared to transparent before anything is
// painted on it.
QPixmap transparentSquare(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A rounded badge with one letter: the tray icons.
QPixmap drawBadge(const QColor& fill, const QString& letter, int size) {
  QPixmap pixmap = transparentSquare(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  // The rectangle is inset half a pixel so that its antialiased edge stays inside the pixmap. The
  // corner radius is a fifth of the size, 6.4 for a 32-pixel badge.
  p.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 5.0, size / 5.0);
  QFont font = interfaceFont();
  // The letter is 62% of the badge: for size 32 that is 19.84, which truncates to 19 pixels.
  font.setPixelSize(static_cast<int>(size * 0.62));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
  return pixmap;
}

}  // namespace

QPixmap drawGlyph(Glyph glyph, const QColor& color, int size) {
  QPixmap pixmap = transparentSquare(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A factor of size/24 maps the grid onto the pixmap: size 48 doubles every coordinate.
  p.scale(size / 24.0, size / 24.0);
  paintGlyph(p, glyph, color);
  return pixmap;
}

QIcon glyphIcon(Glyph glyph, const QColor& color) {
  QIcon icon;
  // Several drawn sizes let QIcon pick the nearest one instead of scaling a single bitmap.
  for (int size : {16, 24, 32, 48}) icon.addPixmap(drawGlyph(glyph, color, size));
  return icon;
}

// Indices 5 to 7 reuse the glyphs of 0, 3 and 4 in the darker colour.
QIcon barImage(int index) {
  switch (index) {
    case 0: return glyphIcon(Glyph::drag, kMidGrey);
    case 1: return glyphIcon(Glyph::keyboard, kMidGrey);
    case 2: return glyphIcon(Glyph::close, kMidGrey);
    case 3: return glyphIcon(Glyph::settings, kMidGrey);
    case 4: return glyphIcon(Glyph::info, kMidGrey);
    case 5: return glyphIcon(Glyph::drag, kInk);
    case 6: return glyphIcon(Glyph::settings, kInk);
    case 7: return glyphIcon(Glyph::info, kInk);
    default: return {};
  }
}

QIcon trayImage(int index) {
  const auto badge = [](const QColor& fill, const QString& letter) {
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64}) icon.addPixmap(drawBadge(fill, letter, size));
    return icon;
  };
  switch (index) {
    case 0: return badge(QColor(117, 191, 100), QStringLiteral("\u0985"));  // অ
    case 1: return badge(QColor(209, 92, 89), QStringLiteral("E"));
    default: return {};
  }
}

}  // namespace sulip::toolkit::qt
