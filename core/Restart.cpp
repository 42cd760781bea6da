#include "core/Restart.h"

#include "core/GlobalObjects.h"
#include "core/SingleInstance.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "toolkit/Application.h"

namespace sulip {

bool restartProgram(GlobalObjects& g) {
  platform::Shell& shell = *platform::services().shell;

  // Released just before the start, so that the new instance's own check
  // finds no mutex; closing the handle is what lets the mutex go.
  if (g.instanceMutex) {
    g.instanceMutex->release();
    g.instanceMutex.reset();
  }
  if (shell.startProcess(shell.executablePath(), {})) {
    if (toolkit::Application::exists()) toolkit::Application::current().terminate();
    return true;
  }
  // Taken back; should another instance have started meanwhile, it is the
  // one that runs on.
  if (!takeInstanceMutex(g) && toolkit::Application::exists()) toolkit::Application::current().terminate();
  return false;
}

}  // namespace sulip
