#pragma once
// Telling a person's click from a window manager's focusing. A window
// manager that focuses each new window, or another one when a window goes,
// has Wine ask the window whether it takes the keys as a click on its
// caption would (WM_MOUSEACTIVATE), though no button is down; a real click
// asks with its button down.

#include <windows.h>

namespace sulip::platform::win32 {

// Whether a mouse button is down as the thread's messages have it: by the
// time a press is handled, the button may have come up again.
inline bool mouseButtonDown() {
  return ((GetKeyState(VK_LBUTTON) | GetKeyState(VK_RBUTTON) | GetKeyState(VK_MBUTTON)) & 0x8000) != 0;
}

}  // namespace sulip::platform::win32
