// The test runner, which is also the second process some tests start:
//   test_win32.exe --probe-mutex NAME    exits 1 when NAME exists, 0 when it is new
//   test_win32.exe --probe-lock FILE     tries to lock FILE without waiting and
//                  exits with the LockResult; a lock taken goes with the process
//   test_win32.exe --write-arguments FILE ARG...  writes its command line to FILE
//   test_win32.exe --overflow-holding-mutex NAME  takes NAME, starts a worker
//                  that never ends, and overflows the main thread's stack

#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/win32/Win32Crashes.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/WideText.h"

namespace {

using sulip::platform::win32::Win32Desktop;

int probeMutex(const wchar_t* name) {
  Win32Desktop desktop;
  sulip::platform::CreatedMutex mutex =
      sulip::platform::services().mutexes->create(reinterpret_cast<const char16_t*>(name));
  return mutex.alreadyExisted ? 1 : 0;
}

int probeLock(const wchar_t* file) {
  Win32Desktop desktop;
  return static_cast<int>(sulip::platform::services().fileSystem->lockFile(file, false).result);
}

int writeArguments(const wchar_t* file) {
  Win32Desktop desktop;
  std::ofstream out(file, std::ios::binary);
  for (const std::u16string& argument : sulip::platform::services().shell->commandLine()) {
    out << sulip::platform::win32::toUtf8(argument) << '\n';
  }
  return out ? 0 : 2;
}

// Deep enough to spend any stack; the padding keeps each call's frame.
int recurse(int depth) {
  volatile char padding[512];
  padding[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return recurse(depth + 1) + padding[0];
}

int overflowHoldingMutex(const wchar_t* name) {
  sulip::platform::win32::endProcessOnCrash();
  Win32Desktop desktop;
  sulip::platform::CreatedMutex mutex =
      sulip::platform::services().mutexes->create(reinterpret_cast<const char16_t*>(name));
  std::thread([] { Sleep(INFINITE); }).detach();
  return recurse(1);
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count >= 3 && std::wstring(argv[1]) == L"--probe-mutex") return probeMutex(argv[2]);
  if (count >= 3 && std::wstring(argv[1]) == L"--probe-lock") return probeLock(argv[2]);
  if (count >= 3 && std::wstring(argv[1]) == L"--write-arguments") return writeArguments(argv[2]);
  if (count >= 3 && std::wstring(argv[1]) == L"--overflow-holding-mutex") return overflowHoldingMutex(argv[2]);
  LocalFree(argv);

  int argc = __argc;
  testing::InitGoogleTest(&argc, __argv);
  return RUN_ALL_TESTS();
}
