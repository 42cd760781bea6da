// The ten styles' colours: every style readable and its own, checked once
// on the numbers both drawing sides convert.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "toolkit/StylePalettes.h"

namespace sulip::toolkit {
namespace {

// WCAG relative luminance and contrast ratio of 0xRRGGBB colours.
double luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t byte) {
    const double v = byte / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(StylePalettes, TheTenNamesInTheSettingsWindowsOrder) {
  const std::vector<std::u16string> expected{
      u"Sulip Classic Dark", u"Sulip Classic Light", u"Sulip Dark",         u"Sulip Dark Blue",
      u"Sulip Iceberg",      u"Sulip Light",         u"Sulip Light Blue",   u"Sulip Oravel Dark",
      u"Sulip Oravel Light", u"Sulip Yellow"};
  EXPECT_EQ(stylePaletteNames(), expected);
  ASSERT_EQ(stylePalettes().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stylePalettes()[i].name, expected[i]);
    EXPECT_EQ(stylePaletteOf(expected[i]), &stylePalettes()[i].palette);
  }
}

TEST(StylePalettes, EveryStyleIsReadableAndItsOwn) {
  std::set<std::uint32_t> windows;
  for (const NamedStylePalette& style : stylePalettes()) {
    SCOPED_TRACE(std::string(style.name.begin(), style.name.end()));
    const StylePalette& c = style.palette;
    // Normal text, list text, selected rows and the list's title.
    EXPECT_GE(contrast(c.text, c.window), 7.0);
    EXPECT_GE(contrast(c.text, c.base), 7.0);
    EXPECT_GE(contrast(c.buttonText, c.button), 4.5);
    EXPECT_GE(contrast(c.highlightedText, c.highlight), 4.5);
    EXPECT_GE(contrast(c.titleText, c.titleBar), 4.5);
    EXPECT_EQ(c.dark, luminance(c.window) < 0.2);
    windows.insert(c.window);
  }
  EXPECT_EQ(windows.size(), stylePalettes().size());
}

// The system style and any name no style has get no palette of their own:
// both drawing sides draw them in the system's colours.
TEST(StylePalettes, OnlyTheExactNameOfAStyleHasAPalette) {
  for (const std::u16string_view name : {u"Windows", u"sulip dark", u"Sulip Purple", u"", u"Sulip Light "}) {
    EXPECT_EQ(stylePaletteOf(name), nullptr) << std::string(name.begin(), name.end());
  }
  ASSERT_NE(stylePaletteOf(u"Sulip Light"), nullptr);
  EXPECT_EQ(stylePaletteOf(u"Sulip Light")->window, 0xFAFAFAu);
  EXPECT_EQ(stylePaletteOf(u"Sulip Dark")->highlight, 0x356CB5u);
}

}  // namespace
}  // namespace sulip::toolkit
