#include "ui/BarGeometry.h"

#include <algorithm>

namespace sulip {

std::int32_t centredLeft(std::int32_t screenWidth, std::int32_t barWidth) {
  return screenWidth / 2 - barWidth / 2;
}

namespace {

// The start of a span of `length` moved into [low, high), favouring `low`
// when it does not fit.
std::int32_t clampSpan(std::int32_t start, std::int32_t length, std::int32_t low, std::int32_t high) {
  // 64-bit, since a parked bar stands at the largest 32-bit left edge.
  const std::int64_t end = static_cast<std::int64_t>(start) + length;
  std::int64_t moved = start;
  if (end > high) moved = static_cast<std::int64_t>(high) - length;
  if (moved < low) moved = low;
  return static_cast<std::int32_t>(moved);
}

}  // namespace

Point clampToWorkArea(Point topLeft, platform::Size size, const platform::Rect& workArea) {
  return {clampSpan(topLeft.x, size.width, workArea.left, workArea.right),
          clampSpan(topLeft.y, size.height, workArea.top, workArea.bottom)};
}

std::uint8_t fadedAlpha(std::int32_t appOpacityPercent) {
  const std::int32_t percent = std::clamp(appOpacityPercent, 0, 100);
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
  if (appTheme == u"Sulip Yellow" || appTheme == u"Sulip Light Blue") return {5, 6, 7};
  return {0, 3, 4};
}

}  // namespace sulip
