#pragma once
// The keyboard hook. The value that names a key combination and the flag
// through which the typing engines tell the hook whether it keeps a key from
// the focused application live beneath the engines, in core/base/.

#include <cstdint>

#include "core/base/KeyEvent.h"
#include "core/base/KeySender.h"
#include "core/base/ShortcutStruct.h"
#include "platform/Keyboard.h"

namespace sulip {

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
