#include "toolkit/Screen.h"

#include <algorithm>

#include "platform/Services.h"
#include "toolkit/Form.h"

namespace sulip::toolkit {

Screen& screen() {
  static Screen instance;
  return instance;
}

Form* Screen::formOf(platform::WindowHandle window) const {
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
  formRemoved.emit(form);
}

}  // namespace sulip::toolkit
