/*
 * Runs each event handler through the application's guarded run when an application exists,
 * otherwise directly.
 */
#include "toolkit/Dispatch.h"

#include "toolkit/Application.h"

namespace sulip::toolkit {

void dispatch(const std::function<void()>& handler) {
  if (Application::exists()) {
    Application::current().runGuarded(handler);
  } else {
    handler();
  }
}

}  // namespace sulip::toolkit
