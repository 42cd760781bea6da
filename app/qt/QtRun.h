#pragma once
// The program on a Linux desktop with a display: the floating bar, its
// menus and tray icon drawn with Qt, and the simulated desktop's typing
// window in front to type into.

#include "app/WinMain.h"

namespace sulip::platform {
class SimulatedDesktop;
}

namespace sulip {

// Runs the entry point with Qt's event loop; the global objects and the
// application object exist already.
int runWithQt(int argc, char** argv, const CommandLine& arguments, platform::SimulatedDesktop& desktop);

}  // namespace sulip
