#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

#include <cstdint>

#include "QtTestSupport.h"
#include "toolkit/qt/Glyphs.h"
#include "toolkit/StylePalettes.h"
#include "toolkit/qt/Styles.h"

namespace sulip::test {
namespace {

using namespace toolkit::qt;

// The names themselves are checked in the toolkit's palettes.
TEST(Styles, TheTenNamesInTheSettingsWindowsOrder) {
  EXPECT_EQ(styleNames(), toolkit::stylePaletteNames());
  EXPECT_EQ(styleNames().size(), 10u);
  EXPECT_FALSE(isStyleName(u"Windows"));
  EXPECT_FALSE(isStyleName(u"sulip dark"));  // exact names only
}

// The colours themselves are checked once, in the toolkit's palettes; here
// that Qt takes them as they are.
TEST(Styles, EveryStyleIsDrawnInItsPalettesColours) {
  for (const toolkit::NamedStylePalette& style : toolkit::stylePalettes()) {
    SCOPED_TRACE(QString::fromStdU16String(std::u16string(style.name)).toStdString());
    const StyleColors c = styleColors(style.name);
    const toolkit::StylePalette& p = style.palette;
    const auto rgb = [](const QColor& color) { return static_cast<std::uint32_t>(color.rgb() & 0xFFFFFF); };
    EXPECT_EQ(rgb(c.window), p.window);
    EXPECT_EQ(rgb(c.base), p.base);
    EXPECT_EQ(rgb(c.text), p.text);
    EXPECT_EQ(rgb(c.button), p.button);
    EXPECT_EQ(rgb(c.buttonText), p.buttonText);
    EXPECT_EQ(rgb(c.highlight), p.highlight);
    EXPECT_EQ(rgb(c.highlightedText), p.highlightedText);
    EXPECT_EQ(rgb(c.border), p.border);
    EXPECT_EQ(rgb(c.titleBar), p.titleBar);
    EXPECT_EQ(rgb(c.titleText), p.titleText);
    EXPECT_EQ(c.dark, p.dark);
    EXPECT_EQ(stylePalette(style.name).color(QPalette::Window), c.window);
    EXPECT_TRUE(styleSheet(style.name).contains(c.highlight.name()));
  }
}

// The system style and an unknown name are drawn as Qt's own style draws:
// its palette and no sheet of ours.
TEST(Styles, TheSystemStyleAndAnUnknownNameTakeQtsOwnPalette) {
  qtApplication();
  const QPalette system = QApplication::style()->standardPalette();
  for (const std::u16string_view name : {u"Windows", u"Sulip Purple"}) {
    EXPECT_EQ(styleColors(name).window, system.color(QPalette::Window));
    EXPECT_EQ(styleColors(name).text, system.color(QPalette::Text));
    EXPECT_EQ(stylePalette(name).color(QPalette::Window), system.color(QPalette::Window));
    EXPECT_TRUE(styleSheet(name).isEmpty());
  }
}

TEST(Styles, ApplyingTakesOnlyAKnownName) {
  QApplication& app = qtApplication();
  ASSERT_TRUE(applyStyle(app, u"Sulip Dark Blue"));
  const QString sheet = app.styleSheet();
  EXPECT_EQ(app.palette().color(QPalette::Window), styleColors(u"Sulip Dark Blue").window);
  EXPECT_FALSE(applyStyle(app, u"Sulip Purple"));
  EXPECT_EQ(app.styleSheet(), sheet);
  EXPECT_TRUE(app.font().families().contains(QStringLiteral("Lohit Bengali")));
  app.setStyleSheet({});
}

// Pixels a glyph covers on its transparent square.
int coveredPixels(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage();
  int covered = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  return covered;
}

TEST(Glyphs, EveryImageIndexTheBarUsesIsDrawnAndOthersAreEmpty) {
  qtApplication();
  for (int index = 0; index < kBarImageCount; ++index) {
    SCOPED_TRACE(index);
    const int covered = coveredPixels(barImage(index), 24);
    EXPECT_GT(covered, 10);
    EXPECT_LT(covered, 24 * 24 / 2);  // a glyph, not a filled square
  }
  EXPECT_TRUE(barImage(-1).isNull());
  EXPECT_TRUE(barImage(kBarImageCount).isNull());
  // The bright styles' set is the same drawing in a darker ink.
  const QImage light = barImage(3).pixmap(24, 24).toImage();
  const QImage dark = barImage(6).pixmap(24, 24).toImage();
  EXPECT_EQ(coveredPixels(barImage(3), 24), coveredPixels(barImage(6), 24));
  EXPECT_NE(light, dark);
}

TEST(Glyphs, TheTrayIconsTellBanglaFromEnglish) {
  qtApplication();
  ASSERT_FALSE(trayImage(0).isNull());
  ASSERT_FALSE(trayImage(1).isNull());
  EXPECT_TRUE(trayImage(2).isNull());
  EXPECT_NE(trayImage(0).pixmap(32, 32).toImage(), trayImage(1).pixmap(32, 32).toImage());
  // The lock glyphs differ, so the pin button shows its state.
  EXPECT_NE(drawGlyph(toolkit::qt::Glyph::lock, Qt::black, 24).toImage(),
            drawGlyph(toolkit::qt::Glyph::unlock, Qt::black, 24).toImage());
}

}  // namespace
}  // namespace sulip::test
