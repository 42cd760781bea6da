/*
 * Records shell requests for tests: execute and startProcess append to their lists and return
 * results the test chose, while commandLine and executablePath return set values or fall back to
 * defaults. Every member takes the one non-recursive mutex.
 */
#include "platform/simulated/SimulatedShell.h"

#include <system_error>

namespace sulip::platform {

bool SimulatedShell::execute(std::u16string_view verb, std::u16string_view file) {
  std::lock_guard lock(mutex_);
  calls_.push_back({std::u16string(verb), std::u16string(file)});
  // The call is logged whether or not it is reported as succeeding.
  return succeeds_;
}

bool SimulatedShell::startProcess(const std::filesystem::path& program,
                                  const std::vector<std::u16string>& arguments) {
  std::lock_guard lock(mutex_);
  started_.push_back({program, arguments});
  return startSucceeds_;
}

std::vector<std::u16string> SimulatedShell::commandLine() const {
  {
    std::lock_guard lock(mutex_);
    if (!commandLine_.empty()) return commandLine_;
  }
  // The lock is released before this fallback because executablePath takes the same mutex again.
  // Example: with no command line set, the result is a single element holding the executable path.
  return {executablePath().u16string()};
}

std::vector<SimulatedShell::Started> SimulatedShell::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void SimulatedShell::setStartSucceeds(bool succeeds) {
  std::lock_guard lock(mutex_);
  startSucceeds_ = succeeds;
}

void SimulatedShell::setCommandLine(std::vector<std::u16string> commandLine) {
  std::lock_guard lock(mutex_);
  commandLine_ = std::move(commandLine);
}

std::filesystem::path SimulatedShell::executablePath() const {
  {
    std::lock_guard lock(mutex_);
    if (!executable_.empty()) return executable_;
  }
  std::error_code error;
  // Fallback: the target of the Linux /proc/self/exe link. With the error_code overload a failure
  // returns an empty path instead of throwing.
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

void SimulatedShell::trimWorkingSet() {
  std::lock_guard lock(mutex_);
  // Only counted; nothing else happens.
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
