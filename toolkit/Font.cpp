/*
 * Font setters store a property only when it differs and then emit `changed` once, so listeners
 * re-measure only on real changes.
 */
#include "toolkit/Font.h"

#include <utility>

namespace sulip::toolkit {

void Font::setName(std::u16string name) {
  if (name == name_) return;
  name_ = std::move(name);
  changed.emit();
}

void Font::setSize(std::int32_t points) {
  if (points == size_) return;
  size_ = points;
  changed.emit();
}

void Font::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  changed.emit();
}

void Font::setStyle(Style style) {
  if (style == style_) return;
  style_ = style;
  changed.emit();
}

void Font::assign(const Font& other) {
  // Self-assignment or an equal description returns before copying, so assign never emits for a
  // no-op.
  if (&other == this || other == *this) return;
  name_ = other.name_;
  size_ = other.size_;
  color_ = other.color_;
  style_ = other.style_;
  changed.emit();
}

}  // namespace sulip::toolkit
