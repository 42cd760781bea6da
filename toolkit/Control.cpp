/*
 * Implements the control tree and the base state setters. Every setter compares the new value with
 * the stored one and emits `changed` only when it really differs. The user-input entry points
 * first check takesInput(), then keep a UserAction alive while the handler runs through fire().
 * Font changes go through the virtual fontChanged(), so a subclass can react before the
 * notification.
 */
#include "toolkit/Control.h"

#include "toolkit/Dialogs.h"
#include "toolkit/Dispatch.h"
#include "toolkit/Form.h"

namespace sulip::toolkit {

Control::Control(std::string name) : name_(std::move(name)) {
  // Captures `this`, but the connection lives inside the member font, which is destroyed together
  // with the control.
  font_.changed.connect([this] { fontChanged(); });
}

Control::~Control() = default;

// The pointers are non-owning and stay valid for as long as this control keeps its children.
std::vector<Control*> Control::children() const {
  std::vector<Control*> out;
  out.reserve(children_.size());
  for (const auto& child : children_) out.push_back(child.get());
  return out;
}

Control& Control::adopt(std::unique_ptr<Control> child) {
  // The reference is taken before the unique_ptr is moved away. childAdded is emitted only after
  // the push, so a listener already finds the child in children().
  Control& added = *child;
  added.parent_ = this;
  children_.push_back(std::move(child));
  childAdded.emit(added);
  return added;
}

// Preorder depth first: a child is checked, then its whole subtree, before the next sibling is
// looked at. The control itself is never matched.
Control* Control::find(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Control* found = child->find(name)) return found;
  }
  return nullptr;
}

// Climbs to the root of the tree. When that root is not a Form (for example a bare Panel), the
// result is null.
Form* Control::form() {
  Control* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return dynamic_cast<Form*>(top);
}

void Control::setBounds(Bounds bounds) {
  // The equality check keeps `changed` from firing on a no-op assignment.
  if (bounds == bounds_) return;
  bounds_ = bounds;
  notifyChanged();
}

// Example: a control at (10,5) inside a panel at (20,30) inside a form at (100,200) gives
// (130,235).
Point Control::screenOrigin() const {
  Point origin{bounds_.left, bounds_.top};
  for (const Control* up = parent_; up != nullptr; up = up->parent_) {
    origin.x += up->bounds_.left;
    origin.y += up->bounds_.top;
  }
  return origin;
}

// The product is taken in 64 bits so that value*to cannot overflow, and rounding is half away from
// zero. Example: (3,150,100) gives (450+50)/100 = 5, and (-3,150,100) gives -5.
std::int32_t Control::rescaled(std::int32_t value, std::int32_t to, std::int32_t from) {
  const std::int64_t product = static_cast<std::int64_t>(value) * to;
  const std::int64_t half = from / 2;
  return static_cast<std::int32_t>(product >= 0 ? (product + half) / from : (product - half) / from);
}

void Control::changeScale(std::int32_t to, std::int32_t from) {
  for (const auto& child : children_) child->changeScale(to, from);
  // Example at 150/100 for left 1, width 1: left becomes 2, the right edge 2 becomes 3, so the
  // width is 1. A neighbour starting at 2 also moves to 3 and still touches.
  const std::int32_t left = rescaled(bounds_.left, to, from), top = rescaled(bounds_.top, to, from);
  setBounds({left, top, rescaled(bounds_.left + bounds_.width, to, from) - left,
             rescaled(bounds_.top + bounds_.height, to, from) - top});
  setMargins({rescaled(margins_.left, to, from), rescaled(margins_.top, to, from), rescaled(margins_.right, to, from),
              rescaled(margins_.bottom, to, from)});
}

void Control::setMargins(Margins margins) {
  if (margins == margins_) return;
  margins_ = margins;
  notifyChanged();
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  notifyChanged();
}

// A single hidden ancestor makes the control not showing.
bool Control::showing() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  notifyChanged();
}

void Control::setCaption(std::u16string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notifyChanged();
}

void Control::setHint(std::u16string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  notifyChanged();
}

void Control::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  notifyChanged();
}

void Control::fontChanged() { notifyChanged(); }

bool Control::takesInput() const { return enabled_ && !messageBoxStands(); }

void Control::click() {
  if (!takesInput()) return;
  const UserAction action;
  fire(onClick);
}

void Control::mouseDown(MouseButton button, unsigned shift, std::int32_t x, std::int32_t y) {
  if (!takesInput()) return;
  const UserAction action;
  fire(onMouseDown, button, shift, x, y);
}

void Control::mouseUp(MouseButton button, unsigned shift, std::int32_t x, std::int32_t y) {
  if (!takesInput()) return;
  const UserAction action;
  fire(onMouseUp, button, shift, x, y);
}

// Hover handlers are not gated by takesInput(), so they still run when the control is disabled or
// a box stands.
void Control::mouseEnter() { fire(onMouseEnter); }

void Control::mouseLeave() { fire(onMouseLeave); }

bool Control::mouseWheel(std::int32_t delta, unsigned shift, Point mouse) {
  const UserAction action;
  bool handled = false;
  // Only a negative delta picks the Down handler, so a delta of zero fires onMouseWheelUp. The
  // wheel is not gated by takesInput().
  const WheelHandler& handler = delta < 0 ? onMouseWheelDown : onMouseWheelUp;
  fire(handler, shift, mouse, handled);
  return handled;
}

void Panel::setFrameRadius(std::int32_t radius) {
  if (radius == frameRadius_) return;
  frameRadius_ = radius;
  notifyChanged();
}

}  // namespace sulip::toolkit
