#pragma once
// The US keyboard layout: which key types which printable ASCII character,
// without and with Shift. The typing run, the simulated application and the
// tests all type through this one table, so that what one presses the other
// reads back as the same character.

#include <cstdint>
#include <optional>
#include <span>

namespace sulip::platform {

// One key of the main block and the characters it types.
struct UsKeyboardKey {
  std::uint32_t vk;
  char plain;
  char shifted;
};

// The keys that type the printable ASCII characters (blank to tilde), each
// character on exactly one key.
std::span<const UsKeyboardKey> usKeyboard();

// The row of the key `vk`, or null for a key that types no printable ASCII
// character (the numeric keypad has its own behaviour and is not here).
const UsKeyboardKey* usKeyboardKey(std::uint32_t vk);

// A key and whether Shift is held for it.
struct UsKey {
  std::uint32_t vk = 0;
  bool shift = false;

  friend bool operator==(const UsKey&, const UsKey&) = default;
};

// The key that types the printable ASCII character `c`; empty for anything
// else.
std::optional<UsKey> usKeyTyping(char c);

}  // namespace sulip::platform
