#include "platform/simulated/SimulatedShell.h"

#include <system_error>

namespace sulip::platform {

bool SimulatedShell::execute(std::u16string_view verb, std::u16string_view file) {
  std::lock_guard lock(mutex_);
  calls_.push_back({std::u16string(verb), std::u16string(file)});
  return succeeds_;
}

std::filesystem::path SimulatedShell::executablePath() const {
  {
    std::lock_guard lock(mutex_);
    if (!executable_.empty()) return executable_;
  }
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

void SimulatedShell::trimWorkingSet() {
  std::lock_guard lock(mutex_);
  ++trims_;
}

std::vector<SimulatedShell::Call> SimulatedShell::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void SimulatedShell::setExecuteSucceeds(bool succeeds) {
  std::lock_guard lock(mutex_);
  succeeds_ = succeeds;
}

void SimulatedShell::setExecutablePath(std::filesystem::path path) {
  std::lock_guard lock(mutex_);
  executable_ = std::move(path);
}

int SimulatedShell::workingSetTrims() const {
  std::lock_guard lock(mutex_);
  return trims_;
}

}  // namespace sulip::platform
