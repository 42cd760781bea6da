#pragma once
// The shell and the process itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sulip::platform {

class Shell {
 public:
  virtual ~Shell() = default;

  // ShellExecuteW / ShellExecuteExW with a verb ("open" for a document or
  // an address, "runas" to start a program elevated), no parameters, shown
  // normally. True when the shell accepted it.
  virtual bool execute(std::u16string_view verb, std::u16string_view file) = 0;

  // Starts a program with arguments, detached from this process and with
  // the rights of the signed-in user even when this process runs elevated
  // (CreateProcessW through the shell's own token). True when it started.
  virtual bool startProcess(const std::filesystem::path& program, const std::vector<std::u16string>& arguments) = 0;

  // CommandLineToArgvW(GetCommandLineW()): the running program's command
  // line, the program itself first.
  virtual std::vector<std::u16string> commandLine() const = 0;

  // GetModuleFileNameW(nullptr): the full path of the running executable.
  virtual std::filesystem::path executablePath() const = 0;

  // SetProcessWorkingSetSize(process, -1, -1).
  virtual void trimWorkingSet() = 0;
};

}  // namespace sulip::platform
