/*
 * Keeps one process-wide pair of measuring functions, which starts as the estimate, and routes
 * textWidth and lineHeight through it. installTextMetrics swaps in a new pair and hands back the
 * old one. An empty function in the new pair is refilled from the estimate, so the two measuring
 * calls never invoke an empty std::function.
 */
#include "toolkit/TextMetrics.h"

#include <utility>

namespace sulip::toolkit {

namespace {
TextMetrics& installed() {
  static TextMetrics metrics = estimatedTextMetrics();
  return metrics;
}
}  // namespace

TextMetrics estimatedTextMetrics() {
  return TextMetrics{
      [](const Font& font, std::u16string_view text) {
        // For example, 5 units in a size-9 font give 5 * (9 + 1) = 50 pixels.
        return static_cast<std::int32_t>(text.size()) * (font.size() + 1);
      },
      [](const Font& font) { return font.size() * 2; }};
}

const TextMetrics& textMetrics() { return installed(); }

TextMetrics installTextMetrics(TextMetrics metrics) {
  // The old pair is moved out before the new one is assigned, so the caller gets the old pair back
  // intact.
  TextMetrics previous = std::move(installed());
  installed() = std::move(metrics);
  if (!installed().width || !installed().lineHeight) {
    TextMetrics estimate = estimatedTextMetrics();
    if (!installed().width) installed().width = estimate.width;
    if (!installed().lineHeight) installed().lineHeight = estimate.lineHeight;
  }
  return previous;
}

std::int32_t textWidth(const Font& font, std::u16string_view text) { return installed().width(font, text); }

std::int32_t lineHeight(const Font& font) { return installed().lineHeight(font); }

}  // namespace sulip::toolkit
