#pragma once
// Which message a low-level keyboard hook receives for a key pressed with
// other keys held, as Windows sends them: F10, and keys typed with Alt but
// without Ctrl, come as system keys. The simulated keyboard's tests and the
// Windows tests under Wine run this one table; the keyboard hook's tests
// run it with the key made the language hot key.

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
  // Made the language hot key (an F key, or Space with left Ctrl), the key
  // switches the language; typed with Alt it stays the application's (Alt+F4
  // closes a window). A letter is never the hot key.
  bool switchesAsHotKey;
};

inline constexpr KeyMessageCase kKeyMessageCases[] = {
    {"Letter", {0, 0}, 'A', platform::kWmKeyDown, platform::kWmKeyUp, false},
    {"ShiftLetter", {vk::kLShift, 0}, 'A', platform::kWmKeyDown, platform::kWmKeyUp, false},
    {"F10", {0, 0}, vk::kF10, platform::kWmSysKeyDown, platform::kWmSysKeyUp, true},
    {"ShiftF10", {vk::kLShift, 0}, vk::kF10, platform::kWmSysKeyDown, platform::kWmSysKeyUp, true},
    {"CtrlF10", {vk::kLControl, 0}, vk::kF10, platform::kWmKeyDown, platform::kWmKeyUp, true},
    {"AltF10", {vk::kLMenu, 0}, vk::kF10, platform::kWmSysKeyDown, platform::kWmSysKeyUp, false},
    {"F9", {0, 0}, vk::kF10 - 1, platform::kWmKeyDown, platform::kWmKeyUp, true},
    {"F4", {0, 0}, vk::kF1 + 3, platform::kWmKeyDown, platform::kWmKeyUp, true},
    {"AltF4", {vk::kLMenu, 0}, vk::kF1 + 3, platform::kWmSysKeyDown, platform::kWmSysKeyUp, false},
    {"AltLetter", {vk::kLMenu, 0}, 'A', platform::kWmSysKeyDown, platform::kWmSysKeyUp, false},
    {"AltF9", {vk::kLMenu, 0}, vk::kF10 - 1, platform::kWmSysKeyDown, platform::kWmSysKeyUp, false},
    {"AltShiftLetter", {vk::kLMenu, vk::kLShift}, 'A', platform::kWmSysKeyDown, platform::kWmSysKeyUp, false},
    {"CtrlAltLetter", {vk::kLControl, vk::kLMenu}, 'A', platform::kWmKeyDown, platform::kWmKeyUp, false},
    {"CtrlSpace", {vk::kLControl, 0}, vk::kSpace, platform::kWmKeyDown, platform::kWmKeyUp, true},
};

}  // namespace sulip::testing
