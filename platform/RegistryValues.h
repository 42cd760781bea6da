#pragma once
// The platform-neutral part of the registry backends: key paths and the
// typing of stored value data, so every backend reads a value alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace sulip::platform {

// "\\Software\\x\\" names the key "Software\\x": empty parts are dropped.
std::u16string normalisedRegistryPath(std::u16string_view path);

// A REG_DWORD's number; nullopt for another type or a data size other than 4.
std::optional<std::int32_t> registryInteger(RegistryType type, const std::vector<std::uint8_t>& data);

// A REG_SZ or REG_EXPAND_SZ up to its first NUL (the stored string need not
// end in one); nullopt for another type.
std::optional<std::u16string> registryString(RegistryType type, const std::vector<std::uint8_t>& data);

}  // namespace sulip::platform
