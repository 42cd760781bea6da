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
    friend bool operator==(const Call&, const Call&) = default;
  };

  bool execute(std::u16string_view verb, std::u16string_view file) override;
  std::filesystem::path executablePath() const override;
  void trimWorkingSet() override;

  // Test controls.
  std::vector<Call> calls() const;
  void setExecuteSucceeds(bool succeeds);
  void setExecutablePath(std::filesystem::path path);
  int workingSetTrims() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  bool succeeds_ = true;
  std::filesystem::path executable_;  // empty: this process's own executable
  int trims_ = 0;
};

}  // namespace sulip::platform
