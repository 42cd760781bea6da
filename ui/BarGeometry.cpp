/*
 * Computes the floating bar's placement, faded opacity, switch-button width and glyph set as plain
 * functions of their inputs, without touching any window.
 */
#include "ui/BarGeometry.h"

#include <algorithm>

#include "toolkit/Screen.h"

namespace sulip {

std::int32_t centredLeft(std::int32_t screenWidth, std::int32_t barWidth) {
  // Each half is truncated on its own: a screen 1367 wide and a bar 301 wide give 683 - 150 = 533.
  return screenWidth / 2 - barWidth / 2;
}

Point clampToWorkArea(Point topLeft, platform::Size size, const platform::Rect& workArea) {
  // The bar's rectangle is built from its corner and size and moved by the toolkit; only the moved
  // corner is returned.
  const toolkit::Bounds moved = toolkit::movedInside({topLeft.x, topLeft.y, size.width, size.height},
                                                     {workArea.left, workArea.top, workArea.right, workArea.bottom});
  return {moved.left, moved.top};
}

std::uint8_t fadedAlpha(std::int32_t appOpacityPercent) {
  const std::int32_t percent = std::clamp(appOpacityPercent, 0, 100);
  // 50 % gives 12750 / 100 = 127; 5 % gives 12, which is raised to 26; 150 is clamped to 100 and
  // gives 255.
  return static_cast<std::uint8_t>(std::max(percent * 255 / 100, kMinimumFadeAlpha));
}

std::int32_t switchButtonWidth(std::int32_t widthClass, std::int32_t currentWidth) {
  switch (widthClass) {
    case 0:
      return 7;
    case 1:
      return 11;
    case 2:
      return 14;
    default:
      return currentWidth;
  }
}

BarGlyphs barGlyphs(std::u16string_view appTheme) {
  // Only these two exact theme names get 5, 6 and 7; every other name gets 0, 3 and 4.
  if (appTheme == u"Sulip Yellow" || appTheme == u"Sulip Light Blue") return {5, 6, 7};
  return {0, 3, 4};
}

}  // namespace sulip
