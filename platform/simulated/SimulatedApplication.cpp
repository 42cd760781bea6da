/*
 * Turns key events into edits of a UTF-16 text and its caret, reporting every edit to the listener
 * through changed. receive logs each event, then acts only on key-downs. Unicode packets,
 * Backspace and the arrows are handled before the modifier test, so they act even while Ctrl is
 * held. Any other key types a character of the US layout, found by characterOf, unless a shortcut
 * modifier is held. Each instance takes a fresh window handle from one counter shared by all
 * instances.
 */
#include "platform/simulated/SimulatedApplication.h"

#include <algorithm>
#include <atomic>

#include "platform/UsKeyboard.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/BoundedHistory.h"

namespace sulip::platform {

namespace {

// Atomic because instances may be built on several threads; each constructor adds 0x10 and then
// uses the sum, so the first handle is 0x10020.
std::atomic<WindowHandle> nextHandle{0x10010};

bool held(const Keyboard& keyboard, std::uint32_t vk) {
  return (keyboard.keyState(vk) & kKeyHeld) != 0;
}

// The character a key of the US layout types, or 0 for none.
char16_t characterOf(std::uint32_t vk, const Keyboard& keyboard) {
  // Shift is read from the generic code, which reports either side's key.
  const bool shift = held(keyboard, vk::kShift);
  if (const UsKeyboardKey* key = usKeyboardKey(vk)) {
    // Caps Lock turns the letters only, and Shift turns them back.
    const bool caps = vk >= vk::kA && vk <= vk::kZ && (keyboard.keyState(vk::kCapital) & kKeyToggled) != 0;
    // Example: with Caps Lock on and Shift held, the A key gives its plain form, because shift !=
    // caps is false; a digit key ignores Caps Lock and follows Shift alone.
    return static_cast<char16_t>(shift != caps ? key->shifted : key->plain);
  }
  if (vk >= vk::kNumpad0 && vk <= vk::kNumpad9) {
    const bool numLock = (keyboard.keyState(vk::kNumLock) & kKeyToggled) != 0;
    // Example: Numpad7 with Num Lock on gives u'0' + 7, that is '7'; with Num Lock off it gives 0,
    // so the key types nothing.
    return numLock ? static_cast<char16_t>(u'0' + (vk - vk::kNumpad0)) : 0;
  }
  // The keypad's operator keys type their character whether or not Num Lock is on.
  switch (vk) {
    case vk::kMultiply: return u'*';
    case vk::kAdd: return u'+';
    case vk::kSubtract: return u'-';
    case vk::kDivide: return u'/';
    default: break;
  }
  if (vk == vk::kDecimal && (keyboard.keyState(vk::kNumLock) & kKeyToggled) != 0) return u'.';
  return 0;
}

}  // namespace

SimulatedApplication::SimulatedApplication() : handle_(nextHandle += 0x10) {}

void SimulatedApplication::setText(std::u16string text, std::size_t caret) {
  // The old length is kept so that the change reports the whole text replaced from position 0.
  const std::size_t removed = text_.size();
  text_ = std::move(text);
  caret_ = std::min(caret, text_.size());
  changed({0, removed, text_.size()});
}

void SimulatedApplication::setCaret(std::size_t caret) {
  caret_ = std::min(caret, text_.size());
  // A caret-only change: nothing removed or inserted, at the caret's new place.
  changed({caret_, 0, 0});
}

Rect SimulatedApplication::windowRect() const {
  std::lock_guard lock(rectMutex_);
  return windowRect_;
}

std::optional<Rect> SimulatedApplication::caretRect() const {
  std::lock_guard lock(rectMutex_);
  return caretRect_;
}

void SimulatedApplication::setWindowRect(Rect rect) {
  std::lock_guard lock(rectMutex_);
  windowRect_ = rect;
}

void SimulatedApplication::setCaretRect(std::optional<Rect> rect) {
  std::lock_guard lock(rectMutex_);
  caretRect_ = rect;
}

void SimulatedApplication::insert(char16_t unit) {
  // Needs caret_ <= text_.size(), which every setter keeps by clamping and every move keeps by its
  // bounds check.
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), unit);
  ++caret_;
  // The position is where the unit went, the caret's place before it moved.
  changed({caret_ - 1, 0, 1});
}

void SimulatedApplication::changed(const Change& change) {
  if (listener_) listener_(change);
}

void SimulatedApplication::receive(std::uintptr_t message, const KeyboardEvent& event,
                                   const Keyboard& keyboard) {
  // Logged before the key-down test, so key-ups and swallowed-by-modifier keys appear in the log
  // too.
  appendToHistory(received_, Received{message, event});
  if (!isKeyDownMessage(message)) return;
  switch (event.vkCode) {
    case vk::kPacket:
      // A packet carries its UTF-16 unit in the scan-code field, as sendInput puts it there.
      insert(static_cast<char16_t>(event.scanCode));
      return;
    case vk::kBack:
      if (caret_ > 0) {
        // The caret moves back first, so the unit erased is the one before the old caret.
        text_.erase(--caret_, 1);
        changed({caret_, 1, 0});
      }
      return;
    case vk::kLeft:
      // Nothing happens at the ends of the text: no edit and no change reported.
      if (caret_ > 0) changed({--caret_, 0, 0});
      return;
    case vk::kRight:
      if (caret_ < text_.size()) changed({++caret_, 0, 0});
      return;
    default:
      break;
  }
  // Ctrl, Alt (AltGr included) and the Windows keys make a shortcut of a
  // key, which types nothing.
  if (held(keyboard, vk::kControl) || held(keyboard, vk::kMenu) || held(keyboard, vk::kLWin) ||
      held(keyboard, vk::kRWin)) {
    return;
  }
  // Tested after the modifier check, so Ctrl+Return or Alt+Tab inserts nothing.
  if (event.vkCode == vk::kReturn) {
    insert(u'\r');
  } else if (event.vkCode == vk::kTab) {
    insert(u'\t');
  } else if (const char16_t character = characterOf(event.vkCode, keyboard)) {
    insert(character);
  }
}

}  // namespace sulip::platform
