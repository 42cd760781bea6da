#pragma once
// The whole operating system as the program sees it, simulated: it serves
// the program on Linux and the tests.
//
//   SimulatedDesktop desktop;                 // installed as services()
//   desktop.environment().set(u"ProgramData", u"/tmp/x");
//   desktop.messageBoxes().scriptAnswer(mb::kAnswerYes);
//   desktop.keyboard().tap('A');
//   EXPECT_EQ(desktop.application().text(), u"a");

#include <filesystem>

#include "platform/Services.h"
#include "platform/simulated/CurlHttpClient.h"
#include "platform/simulated/FileRegistry.h"
#include "platform/simulated/FlockMutexes.h"
#include "platform/simulated/LocalFileSystem.h"
#include "platform/simulated/ManualClock.h"
#include "platform/simulated/SimulatedApplication.h"
#include "platform/simulated/SimulatedEnvironment.h"
#include "platform/simulated/SimulatedKeyboard.h"
#include "platform/simulated/SimulatedMessageBoxes.h"
#include "platform/simulated/SimulatedShell.h"
#include "platform/simulated/SimulatedUIAutomation.h"
#include "platform/simulated/SimulatedWindows.h"

namespace sulip::platform {

class SimulatedDesktop {
 public:
  struct Options {
    // Where the registry file lives. Empty: a fresh temporary folder that
    // is removed with the desktop.
    std::filesystem::path registryFolder = {};
    // Where the named mutexes' lock files live. Empty: a fresh temporary
    // folder as well, so that a desktop never meets the lock of a Sulip
    // that runs for the user (or in another test); the program itself names
    // FlockMutexes::userRuntimeFolder().
    std::filesystem::path runtimeFolder = {};
  };

  SimulatedDesktop();
  explicit SimulatedDesktop(Options options);
  // Puts back the services that were installed before.
  ~SimulatedDesktop();
  SimulatedDesktop(const SimulatedDesktop&) = delete;
  SimulatedDesktop& operator=(const SimulatedDesktop&) = delete;

  SimulatedEnvironment& environment() { return environment_; }
  SimulatedMessageBoxes& messageBoxes() { return messageBoxes_; }
  ManualClock& clock() { return clock_; }
  LocalFileSystem& fileSystem() { return fileSystem_; }
  FileRegistry& registry() { return registry_; }
  FlockMutexes& mutexes() { return mutexes_; }
  SimulatedShell& shell() { return shell_; }
  SimulatedKeyboard& keyboard() { return keyboard_; }
  SimulatedWindows& windows() { return windows_; }
  SimulatedApplication& application() { return application_; }
  SimulatedUIAutomation& uiAutomation() { return uiAutomation_; }
  // A real client: requests reach the network.
  CurlHttpClient& http() { return http_; }

 private:
  static std::filesystem::path makeTemporaryFolder();

  // The temporary folder of the registry and the lock files that were not
  // given; removed in the destructor when set.
  std::filesystem::path ownedFolder_;
  SimulatedEnvironment environment_;
  SimulatedMessageBoxes messageBoxes_;
  ManualClock clock_;
  LocalFileSystem fileSystem_;
  FileRegistry registry_;
  FlockMutexes mutexes_;
  SimulatedShell shell_;
  SimulatedApplication application_;
  SimulatedKeyboard keyboard_;
  SimulatedWindows windows_;
  SimulatedUIAutomation uiAutomation_;
  CurlHttpClient http_;
  Services previous_;
};

}  // namespace sulip::platform
