#pragma once
#include "platform/NamedMutexes.h"

namespace sulip::platform::win32 {

// Named kernel mutexes, shared by every process of the session.
class Win32Mutexes final : public NamedMutexes {
 public:
  CreatedMutex create(std::u16string_view name) override;
};

}  // namespace sulip::platform::win32
