#pragma once
// Starting the program afresh, after an uninstall or a change of settings
// that needs a new process.

namespace sulip {

class GlobalObjects;

// Lets go of the single-instance mutex, starts the program's own executable
// again with the user's rights (it runs as the user, never elevated), and
// asks the application to end. When the start fails the mutex is taken
// back and the program runs on: there is never a second instance, and never
// a running one without the lock. True when the new instance was started.
bool restartProgram(GlobalObjects& g);

}  // namespace sulip
