#pragma once
// The keyboard hook's own shortcuts that switch the typing encoding and the
// layout. Both groups act in either language and are governed by settings;
// the hook tests them at fixed points of its steps (Keyboardhook.cpp).

#include <cstdint>

namespace sulip {

enum class ShortcutOutcome {
  GoOn,    // the hook carries on with its next step
  Swallow  // the hook swallows the event at once
};

// While encodingShortcuts is set: Ctrl (either side, not AltGr) with the
// digit-row key 1, 2 or 3 switches the typing output to Unicode, to the
// encoding "Sulip" or to "ANSI" on WM_KEYDOWN; WM_KEYDOWN and WM_KEYUP are
// swallowed, the system-key forms go on. A legacy encoding that cannot be
// loaded leaves the typing output as it was.
ShortcutOutcome encodingShortcut(std::uintptr_t message, std::uint32_t vk);

// While layoutShortcuts is set, on any event: left Ctrl + left Alt + P
// switches to the phonetic layout (swallowed); left Ctrl with left Alt or
// left Shift selects the layout whose file declares that combination with
// the letter seen last (the event goes on).
ShortcutOutcome layoutShortcut(std::uint32_t vk);

}  // namespace sulip
