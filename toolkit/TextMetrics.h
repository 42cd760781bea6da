#pragma once
// How wide and high a text is in a font. The drawing side installs real
// measurements; until then (and in tests) an estimate stands in, so that
// auto-sized labels and fitted columns have definite sizes.

#include <cstdint>
#include <functional>
#include <string_view>

#include "toolkit/Font.h"
#include "toolkit/Graphics.h"

namespace sulip::toolkit {

struct TextMetrics {
  // Pixel width and height of one line of text.
  std::function<std::int32_t(const Font&, std::u16string_view)> width;
  std::function<std::int32_t(const Font&)> lineHeight;
};

// The estimate: each UTF-16 unit is (size + 1) pixels wide and a line is
// 2 * size pixels high, for a font of `size` points.
TextMetrics estimatedTextMetrics();

// The installed metrics (the estimate until one is installed). Installing
// returns the previous ones, so a test can put them back.
const TextMetrics& textMetrics();
TextMetrics installTextMetrics(TextMetrics metrics);

std::int32_t textWidth(const Font& font, std::u16string_view text);
std::int32_t lineHeight(const Font& font);

}  // namespace sulip::toolkit
