/*
 * Keeps the program's list of forms and reports each addition and removal through formAdded and
 * formRemoved. It also reads the screen size and work areas from the platform's window services
 * and moves a window's place into a work area. Forms enter and leave the list only through add and
 * remove, which only the friend class Form can call.
 */
#include "toolkit/Screen.h"

#include <algorithm>

#include "platform/Services.h"
#include "toolkit/Form.h"

namespace sulip::toolkit {

namespace {

// The start of a span of `length` moved into [low, high), favouring `low`
// when it does not fit.
std::int32_t clampSpan(std::int32_t start, std::int32_t length, std::int32_t low, std::int32_t high) {
  // 64-bit, since a parked window stands at the largest 32-bit left edge.
  const std::int64_t end = static_cast<std::int64_t>(start) + length;
  std::int64_t moved = start;
  // Example: start 100, length 300, work area [0, 350). The end is 400, past 350, so the span
  // moves back to 50.
  if (end > high) moved = static_cast<std::int64_t>(high) - length;
  // Checked last, so that low wins. Example: length 500 in [0, 350) first gives -150, then 0,
  // which keeps the left or top edge inside.
  if (moved < low) moved = low;
  return static_cast<std::int32_t>(moved);
}

}  // namespace

Bounds movedInside(const Bounds& place, const Rect& workArea) {
  return {clampSpan(place.left, place.width, workArea.left, workArea.right),
          clampSpan(place.top, place.height, workArea.top, workArea.bottom), place.width, place.height};
}

Screen& screen() {
  static Screen instance;
  return instance;
}

Form* Screen::formOf(platform::WindowHandle window) const {
  // A zero handle returns null at once, so it is never compared against the forms' handles.
  if (window == 0) return nullptr;
  for (Form* form : forms_) {
    if (form->handle() == window) return form;
  }
  return nullptr;
}

std::int32_t Screen::width() const { return platform::services().windows->screenSize().width; }

std::int32_t Screen::height() const { return platform::services().windows->screenSize().height; }

Rect Screen::workArea() const {
  const platform::Rect area = platform::services().windows->workArea();
  return Rect{area.left, area.top, area.right, area.bottom};
}

Rect Screen::workAreaAt(const Rect& place) const {
  const platform::Rect area =
      platform::services().windows->workAreaAt(platform::Rect{place.left, place.top, place.right, place.bottom});
  return Rect{area.left, area.top, area.right, area.bottom};
}

void Screen::add(Form& form) {
  forms_.push_back(&form);
  formAdded.emit(form);
}

void Screen::remove(Form& form) {
  std::erase(forms_, &form);
  // Cleared here so that activeForm() never points at a form that has left the list.
  if (activeForm_ == &form) activeForm_ = nullptr;
  // Emitted after the erase, so a listener already sees the form gone from forms().
  formRemoved.emit(form);
}

}  // namespace sulip::toolkit
