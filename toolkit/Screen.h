#pragma once
// The program's forms and the screen they stand on (TScreen). The drawing
// side learns here of every form: formAdded is emitted from the Form
// constructor, before a derived form has built its controls, so a listener
// should only note the form and read it later (when it is first shown).

#include <vector>

#include "platform/Windows.h"
#include "toolkit/Graphics.h"
#include "toolkit/Signal.h"

namespace sulip::toolkit {

class Form;

class Screen {
 public:
  // The forms that exist, in creation order.
  const std::vector<Form*>& forms() const { return forms_; }
  // The form of a desktop window; null when it is none of the program's.
  Form* formOf(platform::WindowHandle window) const;
  // The form that has the keys, as the drawing side reports its
  // activation; null while they are with another application, a box, or
  // none of the program's forms. A form shown without activating (the bar,
  // the splash, the suggestion list) never counts: activated anyway, it
  // hands the keys straight back.
  Form* activeForm() const { return activeForm_; }

  // The primary display's size and work area, from the platform.
  std::int32_t width() const;
  std::int32_t height() const;
  Rect workArea() const;
  // The work area of the display that holds most of `place`.
  Rect workAreaAt(const Rect& place) const;

  Signal<Form&> formAdded;
  Signal<Form&> formRemoved;

 private:
  friend class Form;
  void add(Form& form);
  void remove(Form& form);

  std::vector<Form*> forms_;
  Form* activeForm_ = nullptr;
};

// `place` moved as little as possible so that it lies wholly inside
// `workArea`; a place wider or higher than the work area keeps its left or
// top edge on the work area's, where the caption is.
Bounds movedInside(const Bounds& place, const Rect& workArea);

// The one screen object.
Screen& screen();

}  // namespace sulip::toolkit
