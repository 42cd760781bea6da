#pragma once
// Where the keyboard focus goes back to after the program's own windows
// had it for a moment: the application the user types into. A menu of the
// bar or the tray needs the focus while it is open, and a window opened
// from a menu takes it; once the menu or that window has closed, the keys
// typed next belong to the application again.
//
// GUI thread only.

#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32::focus {

// Notes the window in front, when it is another program's, as the one to
// go back to. Called just before a window of the program's takes the
// focus, and as one comes up.
void noteTypingWindow();

// Whether the window is one of the program's own.
bool isOwn(HWND window);

// Brings the noted window to the front, unless another program's window
// is there already.
void giveBack();

}  // namespace sulip::toolkit::win32::focus
