#include "platform/win32/Win32Crashes.h"

#include <windows.h>

namespace sulip::platform::win32 {

namespace {

// Waits for the main thread: a main thread that returns ends the process
// itself, so this ends only a process whose main thread died.
DWORD WINAPI endWithMainThread(void* mainThread) {
  const HANDLE thread = static_cast<HANDLE>(mainThread);
  WaitForSingleObject(thread, INFINITE);
  DWORD code = 1;
  GetExitCodeThread(thread, &code);
  TerminateProcess(GetCurrentProcess(), code);
  return 0;
}

LONG WINAPI endOnUnhandled(EXCEPTION_POINTERS* exception) {
  TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void endProcessOnCrash() {
  SetUnhandledExceptionFilter(&endOnUnhandled);
  HANDLE mainThread = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread,
                       SYNCHRONIZE | THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0)) {
    return;
  }
  const HANDLE watcher = CreateThread(nullptr, 64 * 1024, &endWithMainThread, mainThread, 0, nullptr);
  if (watcher == nullptr) {
    CloseHandle(mainThread);
    return;
  }
  CloseHandle(watcher);
}

}  // namespace sulip::platform::win32
