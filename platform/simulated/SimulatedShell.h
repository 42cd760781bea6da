/*
 * Declares a shell double that logs execute and startProcess requests as comparable records and
 * lets a test choose their results, the command line and the executable path. It also counts
 * working-set trims, and one mutex guards all of this state.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace sulip::platform {

// A shell that records what it was asked to open or start.
class SimulatedShell final : public Shell {
 public:
  struct Call {
    std::u16string verb;
    std::u16string file;
    // Defaulted equality lets a test compare the logged list against expected records directly.
    friend bool operator==(const Call&, const Call&) = default;
  };

  struct Started {
    std::filesystem::path program;
    std::vector<std::u16string> arguments;
    friend bool operator==(const Started&, const Started&) = default;
  };

  bool execute(std::u16string_view verb, std::u16string_view file) override;
  bool startProcess(const std::filesystem::path& program, const std::vector<std::u16string>& arguments) override;
  std::vector<std::u16string> commandLine() const override;
  std::filesystem::path executablePath() const override;
  void trimWorkingSet() override;

  // Test controls.
  std::vector<Call> calls() const;
  void setExecuteSucceeds(bool succeeds);
  std::vector<Started> started() const;
  void setStartSucceeds(bool succeeds);
  // Empty: the executable path alone.
  void setCommandLine(std::vector<std::u16string> commandLine);
  void setExecutablePath(std::filesystem::path path);
  int workingSetTrims() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  // Both results start as success until the test sets them.
  bool succeeds_ = true;
  std::vector<Started> started_;
  bool startSucceeds_ = true;
  std::vector<std::u16string> commandLine_;
  // A set path is also used by the commandLine fallback.
  std::filesystem::path executable_;  // empty: this process's own executable
  // Incremented by trimWorkingSet, read through workingSetTrims.
  int trims_ = 0;
};

}  // namespace sulip::platform
