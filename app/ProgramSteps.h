#pragma once
// The entry point's steps bound to the program's own objects: the global
// objects, the current application, the style manager and the floating bar.

#include <functional>
#include <ostream>

#include "app/WinMain.h"

namespace sulip {

// `runMessageLoop` runs the loop until termination: the application's own
// loop, the loop shared with the window system, or the typing of a run
// without a screen.
ProgramSteps programSteps(std::function<void()> runMessageLoop);

// Lets a typing run go on beside a running instance: it learns no words
// and says so on `errors`.
void learnNothingBesideRunningInstance(ProgramSteps& steps, std::ostream& errors);

}  // namespace sulip
