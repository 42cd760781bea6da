#pragma once
// The drawn title bar the tool windows share: their caption at the left and
// a close button at the right, on a panel across the window's top.

#include <cstdint>
#include <string>

#include "toolkit/Controls.h"

namespace sulip {

struct CaptionBar {
  toolkit::Panel* panel = nullptr;
  toolkit::Label* caption = nullptr;
  toolkit::Button* close = nullptr;
};

// Adds the bar to `parent`, `width` wide and `height` high; the close button
// is square.
CaptionBar addCaptionBar(toolkit::Control& parent, std::u16string caption, std::int32_t width, std::int32_t height);

}  // namespace sulip
