#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <set>

#include "QtTestSupport.h"
#include "toolkit/qt/Glyphs.h"
#include "toolkit/qt/Styles.h"

namespace sulip::test {
namespace {

using namespace toolkit::qt;

// WCAG relative luminance and contrast ratio.
double luminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Styles, TheTenNamesInTheSettingsWindowsOrder) {
  const std::vector<std::u16string> expected{
      u"Sulip Classic Dark", u"Sulip Classic Light", u"Sulip Dark",         u"Sulip Dark Blue",
      u"Sulip Iceberg",      u"Sulip Light",         u"Sulip Light Blue",   u"Sulip Oravel Dark",
      u"Sulip Oravel Light", u"Sulip Yellow"};
  EXPECT_EQ(styleNames(), expected);
  EXPECT_FALSE(isStyleName(u"Windows"));
  EXPECT_FALSE(isStyleName(u"sulip dark"));  // exact names only
}

TEST(Styles, EveryStyleIsReadableAndItsOwn) {
  std::set<QRgb> windows;
  for (const std::u16string& name : styleNames()) {
    SCOPED_TRACE(QString::fromStdU16String(name).toStdString());
    const StyleColors& c = styleColors(name);
    // Normal text, list text, selected rows and the list's title.
    EXPECT_GE(contrast(c.text, c.window), 7.0);
    EXPECT_GE(contrast(c.text, c.base), 7.0);
    EXPECT_GE(contrast(c.buttonText, c.button), 4.5);
    EXPECT_GE(contrast(c.highlightedText, c.highlight), 4.5);
    EXPECT_GE(contrast(c.titleText, c.titleBar), 4.5);
    EXPECT_EQ(c.dark, luminance(c.window) < 0.2);
    windows.insert(c.window.rgb());
    EXPECT_EQ(stylePalette(name).color(QPalette::Window), c.window);
    EXPECT_TRUE(styleSheet(name).contains(c.highlight.name()));
  }
  EXPECT_EQ(windows.size(), styleNames().size());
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
  EXPECT_NE(drawGlyph(Glyph::lock, Qt::black, 24).toImage(), drawGlyph(Glyph::unlock, Qt::black, 24).toImage());
}

}  // namespace
}  // namespace sulip::test
