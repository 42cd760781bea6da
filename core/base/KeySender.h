#pragma once
// The keyboard state as the typing engines ask about it, and the one place
// where the program types: every Backspace, tapped key and character it
// sends goes out here as injected key events, which the program's own hook
// lets through because the system marks them injected.
//
// The key-state tests read the keyboard afresh on every call; the AltGr
// flag is the hook's, which the sender reads where it is pointed.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Keyboard.h"

namespace sulip {

// The swallow flag, 0 or 1. The hook clears it at the start of every call of
// its procedure (nested calls for injected events included) and again as the
// call returns, once its result is decided, so that a swallowed event never
// leaves it set for text sent between key events; the typing engine in force
// sets it to 1 when it took the key; the hook swallows the event when it is
// non-zero after the dispatch. sendText types nothing while it is set.
extern std::uint8_t hookHandled;


// The hook's AltGr flag, 1 while the right Alt key is held in Bangla mode:
// the global objects point the sender at theirs while they are current, and
// give back the flag pointed at before. Null (the start) reads as not held.
const std::uint8_t* readAltGrFrom(const std::uint8_t* flag);

// Shift, Ctrl, Alt (generic and either side), CapsLock, the Windows keys,
// NumLock and VK_PACKET.
bool isModifierKey(std::int32_t vk);
// Either Ctrl key held, unless the right Alt key serves as AltGr: AltGr
// reaches applications as Ctrl+Alt, and must not count as Ctrl.
bool isCtrlDown();
bool isWinDown();
bool isAltGrDown();
// Either Shift key held XOR CapsLock on.
bool isUpperCase();

// Nothing here waits: the keyboard hook calls these, and the system drops
// a hook that keeps it waiting. Each call is one injection call, unless a
// KeyBatch is open: then its events wait for the batch's end, so that an
// edit (its Backspaces and its text) reaches the application whole.

// Erases `count` characters (at least one) before the caret: each is a
// Backspace press and release, then a press and release of the filler key
// VK_NONAME.
void sendBackspaces(std::int32_t count);

// Presses and releases one key. The key the hook is handling, typed again
// (behind a commit), keeps its extended flag, which alone tells the
// keypad's Enter from the main one.
void tapKey(std::uint16_t vk);

// Types the text as Unicode events, a press and a release per UTF-16 unit.
// A unit is skipped while the hook's swallow flag is set.
void sendText(std::u16string_view text);
// The same for UTF-8 text, which ends at its first NUL; an invalid sequence
// is typed as U+FFFD.
void sendText(std::string_view utf8);

// While altGrHeld is set, lifts AltGr before `key`, a key-down the hook
// would pass on: a release of the right Alt key (with the extended-key flag
// that tells it from the left one) and then the key itself go out as one
// injection, and the hook takes the original event. However late the system
// delivers injected keys, the application sees the release first. Returns
// false, sending nothing, while AltGr is not held; altGrHeld itself stays.
bool retypeAfterAltGrRelease(const platform::KeyboardEvent& key);
// The release alone, for an event the hook may not take.
void releaseAltGr();

// Names the physical key event the hook is handling while it is open, for
// tapKey; scopes nest as the hook's calls do.
class HandledKey {
 public:
  explicit HandledKey(const platform::KeyboardEvent& event);
  ~HandledKey();
  HandledKey(const HandledKey&) = delete;
  HandledKey& operator=(const HandledKey&) = delete;

 private:
  const platform::KeyboardEvent* outer_;
};

// Gathers what is sent while it is open into one injection call, made when
// the outermost batch closes (the hook opens one around each key event).
class KeyBatch {
 public:
  KeyBatch();
  ~KeyBatch();
  KeyBatch(const KeyBatch&) = delete;
  KeyBatch& operator=(const KeyBatch&) = delete;
};

}  // namespace sulip
