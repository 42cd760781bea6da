#pragma once
// System-wide named mutexes (CreateMutexW, not initially owned), used to keep
// the program to a single instance and to run one piece of work of several
// processes at a time.

#include <memory>
#include <string_view>

namespace sulip::platform {

// An open handle on a named mutex; destroying it closes the handle
// (CloseHandle). The mutex exists while any process holds a handle on it.
class NamedMutex {
 public:
  virtual ~NamedMutex() = default;
  // ReleaseMutex; false when this thread does not own the mutex.
  virtual bool release() = 0;
};

struct CreatedMutex {
  std::unique_ptr<NamedMutex> handle;  // null when the creation failed
  bool alreadyExisted = false;         // GetLastError() == ERROR_ALREADY_EXISTS
};

// A named mutex this thread owns, waited for (WaitForSingleObject);
// destroying it releases the mutex (ReleaseMutex) and closes its handle, on
// the thread that took it.
class HeldMutex {
 public:
  virtual ~HeldMutex() = default;
};

class NamedMutexes {
 public:
  virtual ~NamedMutexes() = default;
  virtual CreatedMutex create(std::u16string_view name) = 0;
  // Waits for as long as another thread or process owns the mutex of that
  // name, then owns it. A holder that ended without releasing it (a process
  // killed) leaves it to the next. Null when the mutex cannot be made or
  // waited for.
  virtual std::unique_ptr<HeldMutex> hold(std::u16string_view name) = 0;
};

}  // namespace sulip::platform
