/*
 * Adds the shared drawn title bar to a parent control and returns pointers to its panel, caption
 * label and close button for the calling window to wire up.
 */
#include "ui/CaptionBar.h"

#include <utility>

namespace sulip {

CaptionBar addCaptionBar(toolkit::Control& parent, std::u16string caption, std::int32_t width, std::int32_t height) {
  CaptionBar bar;
  // Child names are fixed, so every window that uses this helper gets controls named alike.
  bar.panel = &parent.add<toolkit::Panel>("scGPPanel2");
  bar.panel->setBounds({0, 0, width, height});
  bar.caption = &bar.panel->add<toolkit::Label>("CaptionLabel");
  bar.caption->setCaption(std::move(caption));
  bar.caption->setBounds({10, 8, bar.caption->width(), bar.caption->height()});
  bar.close = &bar.panel->add<toolkit::Button>("CloseButton");
  bar.close->setGlyph(toolkit::Glyph::close);
  // Square and flush right: on a bar 520 wide and 32 high, the button sits at x 488 and is 32 by
  // 32.
  bar.close->setBounds({width - height, 0, height, height});
  return bar;
}

}  // namespace sulip
