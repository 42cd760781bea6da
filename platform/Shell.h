#pragma once
// The shell and the process itself.

#include <filesystem>
#include <string_view>

namespace sulip::platform {

class Shell {
 public:
  virtual ~Shell() = default;

  // ShellExecuteW / ShellExecuteExW with a verb ("open" for a document or
  // an address, "runas" to start a program elevated), no parameters, shown
  // normally. True when the shell accepted it.
  virtual bool execute(std::u16string_view verb, std::u16string_view file) = 0;

  // GetModuleFileNameW(nullptr): the full path of the running executable.
  virtual std::filesystem::path executablePath() const = 0;

  // SetProcessWorkingSetSize(process, -1, -1).
  virtual void trimWorkingSet() = 0;
};

}  // namespace sulip::platform
