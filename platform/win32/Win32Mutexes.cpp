#include "platform/win32/Win32Mutexes.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {

namespace {

class Win32Mutex final : public NamedMutex {
 public:
  explicit Win32Mutex(HANDLE handle) : handle_(handle) {}
  ~Win32Mutex() override { CloseHandle(handle_); }
  Win32Mutex(const Win32Mutex&) = delete;
  Win32Mutex& operator=(const Win32Mutex&) = delete;

  bool release() override { return ReleaseMutex(handle_) != 0; }

 private:
  HANDLE handle_;
};

}  // namespace

CreatedMutex Win32Mutexes::create(std::u16string_view name) {
  const std::u16string mutexName(name);
  const HANDLE handle = CreateMutexW(nullptr, FALSE, wide(mutexName));
  const DWORD error = GetLastError();
  CreatedMutex created;
  if (handle == nullptr) {
    // A mutex made by a process of other rights cannot be opened, but it is
    // there all the same: the program is running already.
    created.alreadyExisted = error == ERROR_ACCESS_DENIED;
    return created;
  }
  created.handle = std::make_unique<Win32Mutex>(handle);
  created.alreadyExisted = error == ERROR_ALREADY_EXISTS;
  return created;
}

}  // namespace sulip::platform::win32
