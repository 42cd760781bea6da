#pragma once
// The floating bar's geometry and opacity rules as plain arithmetic: where
// it is centred, how a drag is kept on the work area, how far it fades and
// how its switch button and glyphs follow the settings.

#include <cstdint>
#include <string_view>

#include "platform/Windows.h"

namespace sulip {

// The left edge that centres a bar of `barWidth` on a screen of
// `screenWidth`: each half is taken on its own, truncating toward zero.
std::int32_t centredLeft(std::int32_t screenWidth, std::int32_t barWidth);

// The bar's top-left corner moved as little as possible so that all four
// edges lie inside the work area. A bar larger than the work area keeps its
// left or top edge on the work area's.
struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};
Point clampToWorkArea(Point topLeft, platform::Size size, const platform::Rect& workArea);

// The faded bar never drops below a tenth of full opacity: a fully
// transparent window lets the mouse through, so the hover that restores it
// could never be found.
inline constexpr std::int32_t kMinimumFadeAlpha = 26;  // the least alpha of at least 10 %
// AlphaBlendValue for an opacity in percent (truncating), kept within
// kMinimumFadeAlpha..255.
std::uint8_t fadedAlpha(std::int32_t appOpacityPercent);

// The switch button's width for a width class (7, 11, 14 pixels for 0, 1,
// 2); any other class keeps `currentWidth`.
std::int32_t switchButtonWidth(std::int32_t widthClass, std::int32_t currentWidth);

// Image indexes of the drag, settings and information glyphs; the two
// light-coloured styles take the dark glyph set.
struct BarGlyphs {
  std::int32_t drag = 0;
  std::int32_t settings = 3;
  std::int32_t info = 4;

  friend bool operator==(const BarGlyphs&, const BarGlyphs&) = default;
};
BarGlyphs barGlyphs(std::u16string_view appTheme);

}  // namespace sulip
