#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace sulip::platform {

// The shell of a program run by a person on Linux: programs are really
// started, detached from this one; documents and addresses are opened with
// the desktop's opener (xdg-open). There is no elevation: "runas" fails.
class LocalShell final : public Shell {
 public:
  bool execute(std::u16string_view verb, std::u16string_view file) override;
  bool startProcess(const std::filesystem::path& program, const std::vector<std::u16string>& arguments) override;
  std::vector<std::u16string> commandLine() const override;
  std::filesystem::path executablePath() const override;
  // Hands the memory the allocator keeps free back to the system.
  void trimWorkingSet() override;
};

}  // namespace sulip::platform
