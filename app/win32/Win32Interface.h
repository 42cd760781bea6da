#pragma once
// Where the drawing of the program's windows plugs into the Windows run:
// an interface that shows the forms the program creates. Without one the
// program runs with its forms undrawn: it types, learns and saves as ever,
// and ends through its own exit path when the system asks it to close.

#include <memory>

namespace sulip {

class TSulipDirectHWND;

class Win32Interface {
 public:
  virtual ~Win32Interface() = default;
  // Once the start-up is through, before the loop: the bar and its menus.
  virtual void attach(TSulipDirectHWND& bar) = 0;
  // After the loop, while the bar still exists.
  virtual void detach(TSulipDirectHWND& bar) = 0;
};

// The interface the build provides; null when the forms are not drawn.
std::unique_ptr<Win32Interface> makeWin32Interface();

}  // namespace sulip
