#pragma once
// What the keyboard hook shares with the rest of the program: the value that
// names a key combination, and the flag through which the typing engines
// tell the hook whether it keeps a key from the focused application.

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

// The swallow flag, 0 or 1. The hook clears it at the start of every call of
// its procedure (nested calls for injected events included); the typing
// engine in force sets it to 1 when it took the key; the hook swallows the
// event when it is non-zero after the dispatch.
extern std::uint8_t hookHandled;

}  // namespace sulip
