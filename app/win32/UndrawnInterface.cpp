#include "app/win32/Win32Interface.h"

namespace sulip {

// This build draws no windows.
std::unique_ptr<Win32Interface> makeWin32Interface() { return nullptr; }

}  // namespace sulip
