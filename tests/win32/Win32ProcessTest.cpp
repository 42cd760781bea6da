// The services that reach other processes: the named mutex, the lock on a
// file, the command line and the start of a program.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/win32/Win32Desktop.h"
#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kStillRunning = 1001;

// Runs this test program with `arguments` and returns its exit code
// (kStillRunning for one that did not end within a minute).
DWORD runSelf(const std::u16string& arguments) {
  const fs::path self = Win32Shell().executablePath();
  std::u16string line = Win32Shell::quoteArgument(fromWide(self.c_str())) + u" " + arguments;
  std::vector<wchar_t> mutableLine(line.begin(), line.end());
  mutableLine.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(self.c_str(), mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 1000;
  }
  DWORD code = kStillRunning;
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    // Still running: ended here, so that it holds nothing for later tests.
    TerminateProcess(process.hProcess, code);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

fs::path temporaryFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  return fs::path(std::wstring(buffer, length)) / (L"sulip-win32-" + std::to_wstring(GetCurrentProcessId()));
}

TEST(Win32MutexesTest, ASecondProcessFindsTheMutexTaken) {
  Win32Mutexes mutexes;
  const std::u16string name = u"SulipWin32Test-" + fromWide(std::to_wstring(GetCurrentProcessId()).c_str());
  {
    CreatedMutex first = mutexes.create(name);
    ASSERT_NE(first.handle, nullptr);
    EXPECT_FALSE(first.alreadyExisted);
    EXPECT_EQ(runSelf(u"--probe-mutex " + name), 1u) << "the other process found the name free";

    CreatedMutex second = mutexes.create(name);
    ASSERT_NE(second.handle, nullptr);
    EXPECT_TRUE(second.alreadyExisted);
    // Not owned: created without taking it.
    EXPECT_FALSE(first.handle->release());
  }
  // Every handle closed, the name is free again.
  EXPECT_EQ(runSelf(u"--probe-mutex " + name), 0u);
}

TEST(Win32MutexesTest, AProcessWhoseStackOverflowedHoldsTheMutexNoLonger) {
  const std::u16string name = u"SulipWin32Crash-" + fromWide(std::to_wstring(GetCurrentProcessId()).c_str());
  // A worker thread of its own outlives the crashed main thread unless the
  // whole process ends.
  EXPECT_NE(runSelf(u"--overflow-holding-mutex " + name), kStillRunning);
  EXPECT_EQ(runSelf(u"--probe-mutex " + name), 0u) << "the crashed process still holds the mutex";
}

// The lock installs take on the layout folder: one holder at a time,
// whichever handle or process asks, a waiting attempt that takes it once
// it is let go, a holder that ends lets it go, and a folder at the name is
// refused.
TEST(Win32FileLockTest, OneHolderAtATimeInThisProcessOrAnother) {
  const fs::path folder = temporaryFolder() / L"\u09B2\u0995";
  ASSERT_TRUE(fs::create_directories(folder));
  const fs::path lock = folder / L"install.lock";
  const std::u16string probe = u"--probe-lock " + Win32Shell::quoteArgument(fromWide(lock.c_str()));
  const auto result = [](LockResult value) { return static_cast<DWORD>(value); };
  Win32FileSystem files;
  {
    LockAttempt held = files.lockFile(lock, false);
    ASSERT_EQ(held.result, LockResult::Taken);
    EXPECT_TRUE(files.fileExists(lock));
    const LockAttempt again = files.lockFile(lock, false);
    EXPECT_EQ(again.result, LockResult::Held) << "another handle of this process";
    EXPECT_EQ(again.lock, nullptr);
    EXPECT_EQ(runSelf(probe), result(LockResult::Held)) << "another process";

    LockResult waited = LockResult::Failed;
    const HANDLE returned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::unique_ptr<FileLock> next;
    std::thread waiter([&] {
      LockAttempt attempt = files.lockFile(lock, true);
      waited = attempt.result;
      next = std::move(attempt.lock);
      SetEvent(returned);
    });
    EXPECT_EQ(WaitForSingleObject(returned, 200), static_cast<DWORD>(WAIT_TIMEOUT)) << "the attempt did not wait";
    held.lock.reset();
    waiter.join();
    EXPECT_EQ(waited, LockResult::Taken);
    EXPECT_EQ(runSelf(probe), result(LockResult::Held)) << "the waiter holds it";
    CloseHandle(returned);
  }
  EXPECT_EQ(runSelf(probe), result(LockResult::Taken)) << "not let go";
  EXPECT_EQ(runSelf(probe), result(LockResult::Taken)) << "a process that ended holding it let it go";

  ASSERT_TRUE(fs::create_directory(folder / L"folder.lock"));
  EXPECT_EQ(files.lockFile(folder / L"folder.lock", false).result, LockResult::NotAFile);
  EXPECT_EQ(files.lockFile(folder / L"missing" / L"install.lock", false).result, LockResult::Failed);
  std::error_code error;
  fs::remove_all(temporaryFolder(), error);
}

TEST(Win32ShellTest, StartedProgramGetsItsArgumentsUnchanged) {
  const fs::path folder = temporaryFolder();
  fs::create_directories(folder);
  const fs::path output = folder / L"arguments.txt";
  const std::vector<std::u16string> arguments{u"--write-arguments", fromWide(output.c_str()),
                                              u"plain",
                                              u"with space",
                                              u"\u0986\u09AE\u09BF",
                                              u"quote\"inside",
                                              u"trailing\\",
                                              u"C:\\a b\\",
                                              u""};
  Win32Shell shell;
  ASSERT_TRUE(shell.startProcess(shell.executablePath(), arguments));
  std::string written;
  for (int i = 0; i < 300 && written.empty(); ++i) {
    Sleep(100);
    std::ifstream in(output, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    written = content.str();
  }
  std::string expected = toUtf8(fromWide(shell.executablePath().c_str())) + "\n";
  for (const std::u16string& argument : arguments) expected += toUtf8(argument) + "\n";
  EXPECT_EQ(written, expected);
  std::error_code error;
  fs::remove_all(folder, error);
}

TEST(Win32ShellTest, CommandLineStartsWithTheProgram) {
  Win32Shell shell;
  const std::vector<std::u16string> line = shell.commandLine();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(fs::path(reinterpret_cast<const wchar_t*>(line[0].c_str())).stem(), shell.executablePath().stem());
  EXPECT_EQ(shell.executablePath().extension(), L".exe");
  EXPECT_TRUE(shell.executablePath().is_absolute());
}

TEST(Win32EnvironmentTest, ReadsVariablesAndUnsetAsEmpty) {
  Win32Environment environment;
  SetEnvironmentVariableW(L"SULIP_WIN32_TEST", L"\u0986\u09AE\u09BF");
  EXPECT_EQ(environment.get(u"SULIP_WIN32_TEST"), u"\u0986\u09AE\u09BF");
  EXPECT_EQ(environment.get(u"sulip_win32_test"), u"\u0986\u09AE\u09BF");  // names ignore case
  const std::wstring longValue(5000, L'x');
  SetEnvironmentVariableW(L"SULIP_WIN32_TEST", longValue.c_str());
  EXPECT_EQ(environment.get(u"SULIP_WIN32_TEST").size(), 5000u);
  SetEnvironmentVariableW(L"SULIP_WIN32_TEST", nullptr);
  EXPECT_EQ(environment.get(u"SULIP_WIN32_TEST"), u"");
}

TEST(Win32ClockTest, TicksAdvanceAcrossASleep) {
  Win32Clock clock;
  const std::uint64_t before = clock.tickCount();
  Sleep(100);
  // Wine's tick count moves in steps of about 16 ms.
  EXPECT_GE(clock.tickCount() - before, 50u);
}

}  // namespace
}  // namespace sulip::platform::win32
