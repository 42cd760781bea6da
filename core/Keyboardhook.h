#pragma once
// What the keyboard hook shares with the rest of the program: the value that
// names a key combination, and the flag through which the typing engines
// tell the hook whether it keeps a key from the focused application.

#include <compare>
#include <cstdint>

#include "core/KeyEvent.h"
#include "platform/Keyboard.h"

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
// its procedure (nested calls for injected events included) and again as the
// call returns, once its result is decided, so that a swallowed event never
// leaves it set for text sent between key events; the typing engine in force
// sets it to 1 when it took the key; the hook swallows the event when it is
// non-zero after the dispatch. sendText types nothing while it is set.
extern std::uint8_t hookHandled;

// The installed hook, passed on to every call of the next hook.
extern platform::HookHandle hookHandle;

// The hook's dispatcher to the typing engines.
extern const KeyEvent keyEvent;

// Installs keyboardHookProc as the system-wide low-level keyboard hook, on
// the calling thread (the GUI thread). False when the system refuses; the
// program then runs without keyboard capture.
bool installKeyboardHook();

// Decides for every key event on the desktop whether it is swallowed (1) or
// handed to the next hook. In this order: the program's own injected events,
// NumLock and VK_PACKET pass untouched; the encoding shortcuts; the language
// hot key; the word reset on Enter and left Ctrl; the record of the last
// letter; the layout shortcuts; the tracking of the left modifiers and of
// AltGr; while Bangla typing is on, the dispatch to the engine in force; and
// before an event is passed on, the release of a held AltGr. It may be
// re-entered by the events the engines inject. No exception leaves it: one
// is logged and the event passed on, unless the key was already taken.
std::intptr_t keyboardHookProc(int code, std::uintptr_t message, const platform::KeyboardEvent& event);

}  // namespace sulip
