#pragma once
// The one way the toolkit calls an event handler (OnClick, OnTimer, ...):
// through the application's guarded dispatch, so that an exception shows
// the error box and the loop goes on.

#include <functional>
#include <utility>

namespace sulip::toolkit {

// Runs `handler` through Application::runGuarded. Without an application
// (a test of a model alone) the handler runs directly and an exception
// propagates to the caller.
void dispatch(const std::function<void()>& handler);

// Calls an event handler, when one is set, with its arguments, guarded.
template <class Handler, class... Args>
void fire(const Handler& handler, Args&&... args) {
  if (!handler) return;
  dispatch([&] { handler(std::forward<Args>(args)...); });
}

}  // namespace sulip::toolkit
