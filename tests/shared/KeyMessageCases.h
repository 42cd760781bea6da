#pragma once
// Which message a low-level keyboard hook receives for a key pressed with
// other keys held, as Windows sends them: F10, and keys typed with Alt but
// without Ctrl, come as system keys. The simulated keyboard's tests and the
// Windows tests under Wine run this one table.

#include <array>
#include <cstdint>

#include "platform/VirtualKeys.h"

namespace sulip::testing {

struct KeyMessageCase {
  const char* name;
  // Pressed in this order before the key, released in the reverse order
  // after it; 0 is no key.
  std::array<std::uint32_t, 2> held;
  std::uint32_t key;
  std::uintptr_t down;  // the message of the key's press
  std::uintptr_t up;    // the message of its release
};

inline constexpr KeyMessageCase kKeyMessageCases[] = {
    {"Letter", {0, 0}, 'A', platform::kWmKeyDown, platform::kWmKeyUp},
    {"ShiftLetter", {vk::kLShift, 0}, 'A', platform::kWmKeyDown, platform::kWmKeyUp},
    {"F10", {0, 0}, vk::kF10, platform::kWmSysKeyDown, platform::kWmSysKeyUp},
    {"ShiftF10", {vk::kLShift, 0}, vk::kF10, platform::kWmSysKeyDown, platform::kWmSysKeyUp},
    {"CtrlF10", {vk::kLControl, 0}, vk::kF10, platform::kWmKeyDown, platform::kWmKeyUp},
    {"F9", {0, 0}, vk::kF10 - 1, platform::kWmKeyDown, platform::kWmKeyUp},
    {"AltLetter", {vk::kLMenu, 0}, 'A', platform::kWmSysKeyDown, platform::kWmSysKeyUp},
    {"AltF9", {vk::kLMenu, 0}, vk::kF10 - 1, platform::kWmSysKeyDown, platform::kWmSysKeyUp},
    {"AltShiftLetter", {vk::kLMenu, vk::kLShift}, 'A', platform::kWmSysKeyDown, platform::kWmSysKeyUp},
    {"CtrlAltLetter", {vk::kLControl, vk::kLMenu}, 'A', platform::kWmKeyDown, platform::kWmKeyUp},
    {"CtrlSpace", {vk::kLControl, 0}, vk::kSpace, platform::kWmKeyDown, platform::kWmKeyUp},
};

}  // namespace sulip::testing
