#pragma once
// The program's windows other than the bar exist once at a time, through
// an instance pointer: opening creates and shows a new form only while the
// pointer is empty; the window's close handler empties the pointer, and
// the hidden form stays owned by the application until exit.

#include <utility>

#include "toolkit/Application.h"

namespace sulip::toolkit {

// Creates a T (from `args`) owned by the current application, stores it in
// `instance` and shows it; returns it. While `instance` is set, does
// nothing and returns null: the open window is neither shown again nor
// brought to the front.
template <class T, class... Args>
T* openSingleForm(T*& instance, Args&&... args) {
  if (instance != nullptr) return nullptr;
  T& form = Application::current().createForm<T>(std::forward<Args>(args)...);
  instance = &form;
  form.show();
  return &form;
}

}  // namespace sulip::toolkit
