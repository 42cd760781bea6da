#pragma once
// The value that names a key combination, shared by the keyboard hook and
// the layouts, which select themselves by one.

#include <compare>
#include <cstdint>

namespace sulip {

// A key combination: which left-hand modifiers belong to it (1 or 0) and a
// virtual-key code. It is a layout file's selecting shortcut, the key of the
// processor's shortcut map, and the hook's record of held modifiers.
struct ShortcutStruct {
  std::uint8_t ctrl = 0;
  std::uint8_t alt = 0;
  std::uint8_t shift = 0;
  std::int32_t keycode = 0;

  // Ordered by the key first, then by the modifiers, so that the shortcuts of
  // one letter sit together in the shortcut map; equal only when all four
  // fields are.
  friend std::strong_ordering operator<=>(const ShortcutStruct& a, const ShortcutStruct& b) {
    if (auto c = a.keycode <=> b.keycode; c != 0) return c;
    if (auto c = a.ctrl <=> b.ctrl; c != 0) return c;
    if (auto c = a.alt <=> b.alt; c != 0) return c;
    return a.shift <=> b.shift;
  }
  friend bool operator==(const ShortcutStruct&, const ShortcutStruct&) = default;
};

}  // namespace sulip
