/*
 * Builds the simulated services, installs them as the process-wide set, and puts back the earlier
 * set when destroyed. A temporary folder is made only when the registry or runtime folder is not
 * given, and is removed in the destructor. The initializer list relies on declaration order:
 * ownedFolder_ is set before registry_ and mutexes_ read it, and application_ exists before
 * keyboard_ and windows_ take it.
 */
#include "platform/simulated/SimulatedDesktop.h"

#include <stdlib.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sulip::platform {

namespace fs = std::filesystem;

SimulatedDesktop::SimulatedDesktop() : SimulatedDesktop(Options{}) {}

// One temporary folder serves both when either is missing; a given folder is still used for its
// own part and is never removed.
SimulatedDesktop::SimulatedDesktop(Options options)
    : ownedFolder_(options.registryFolder.empty() || options.runtimeFolder.empty() ? makeTemporaryFolder()
                                                                                    : fs::path()),
      registry_(options.registryFolder.empty() ? ownedFolder_ : options.registryFolder),
      mutexes_(options.runtimeFolder.empty() ? ownedFolder_ : options.runtimeFolder),
      keyboard_(application_, clock_),
      windows_(application_) {
  Services mine;
  mine.environment = &environment_;
  mine.messageBoxes = &messageBoxes_;
  mine.clock = &clock_;
  mine.fileSystem = &fileSystem_;
  mine.registry = &registry_;
  mine.mutexes = &mutexes_;
  mine.shell = &shell_;
  mine.keyboard = &keyboard_;
  mine.windows = &windows_;
  mine.uiAutomation = &uiAutomation_;
  mine.http = &http_;
  // install hands back the set that was in place, kept so the destructor can restore it.
  previous_ = install(mine);
}

SimulatedDesktop::~SimulatedDesktop() {
  // Restored before the folder goes, so no service of this desktop stays installed over removed
  // files.
  install(previous_);
  if (!ownedFolder_.empty()) {
    std::error_code error;
    fs::remove_all(ownedFolder_, error);
  }
}

fs::path SimulatedDesktop::makeTemporaryFolder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  // Without a usable temporary directory, /tmp is tried.
  if (error) base = "/tmp";
  std::string pattern = (base / "sulip-desktop-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern then holds the path of the folder it made.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
  }
  return pattern;
}

}  // namespace sulip::platform
