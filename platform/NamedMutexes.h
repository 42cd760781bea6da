#pragma once
// System-wide named mutexes (CreateMutexW, not initially owned), used to keep
// the program to a single instance.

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

class NamedMutexes {
 public:
  virtual ~NamedMutexes() = default;
  virtual CreatedMutex create(std::u16string_view name) = 0;
};

}  // namespace sulip::platform
