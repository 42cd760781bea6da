#pragma once
#include "platform/Shell.h"

namespace sulip::platform::win32 {

class Win32Shell final : public Shell {
 public:
  bool execute(std::u16string_view verb, std::u16string_view file) override;
  // An elevated process starts the program with the token of the desktop
  // shell's process, so that it runs with the signed-in user's rights.
  // Without a shell to borrow it from (no Explorer running, or Wine) the
  // program gets this process's own rights, which the user gave it already.
  bool startProcess(const std::filesystem::path& program, const std::vector<std::u16string>& arguments) override;
  std::vector<std::u16string> commandLine() const override;
  std::filesystem::path executablePath() const override;
  void trimWorkingSet() override;

  // One argument quoted so that CommandLineToArgvW gives it back unchanged.
  static std::u16string quoteArgument(std::u16string_view argument);
};

}  // namespace sulip::platform::win32
