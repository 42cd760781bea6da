#pragma once
#include "platform/Registry.h"

namespace sulip::platform::win32 {

// HKEY_CURRENT_USER through the registry API.
class Win32Registry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> open(std::u16string_view subKey, RegistryAccess access) override;
};

}  // namespace sulip::platform::win32
