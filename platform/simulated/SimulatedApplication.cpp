#include "platform/simulated/SimulatedApplication.h"

#include <algorithm>
#include <atomic>

#include "platform/VirtualKeys.h"
#include "platform/simulated/BoundedHistory.h"

namespace sulip::platform {

namespace {

std::atomic<WindowHandle> nextHandle{0x10010};

bool held(const Keyboard& keyboard, std::uint32_t vk) {
  return (keyboard.keyState(vk) & kKeyHeld) != 0;
}

// The character a key of the US layout types, or 0 for none.
char16_t characterOf(std::uint32_t vk, const Keyboard& keyboard) {
  const bool shift = held(keyboard, vk::kShift);
  if (vk >= vk::kA && vk <= vk::kZ) {
    const bool caps = (keyboard.keyState(vk::kCapital) & kKeyToggled) != 0;
    return static_cast<char16_t>(shift != caps ? vk : vk + (u'a' - u'A'));
  }
  if (vk >= vk::k0 && vk <= vk::k9) {
    static constexpr char16_t shifted[] = u")!@#$%^&*(";
    return shift ? shifted[vk - vk::k0] : static_cast<char16_t>(vk);
  }
  if (vk >= vk::kNumpad0 && vk <= vk::kNumpad9) {
    const bool numLock = (keyboard.keyState(vk::kNumLock) & kKeyToggled) != 0;
    return numLock ? static_cast<char16_t>(u'0' + (vk - vk::kNumpad0)) : 0;
  }
  struct Symbol {
    std::uint32_t vk;
    char16_t plain, shifted;
  };
  static constexpr Symbol symbols[] = {
      {vk::kSpace, u' ', u' '},      {vk::kOem1, u';', u':'},      {vk::kOemPlus, u'=', u'+'},
      {vk::kOemComma, u',', u'<'},   {vk::kOemMinus, u'-', u'_'},  {vk::kOemPeriod, u'.', u'>'},
      {vk::kOem2, u'/', u'?'},       {vk::kOem3, u'`', u'~'},      {vk::kOem4, u'[', u'{'},
      {vk::kOem5, u'\\', u'|'},      {vk::kOem6, u']', u'}'},      {vk::kOem7, u'\'', u'"'},
      {vk::kMultiply, u'*', u'*'},   {vk::kAdd, u'+', u'+'},       {vk::kSubtract, u'-', u'-'},
      {vk::kDivide, u'/', u'/'},
  };
  for (const Symbol& symbol : symbols) {
    if (symbol.vk == vk) return shift ? symbol.shifted : symbol.plain;
  }
  if (vk == vk::kDecimal && (keyboard.keyState(vk::kNumLock) & kKeyToggled) != 0) return u'.';
  return 0;
}

}  // namespace

SimulatedApplication::SimulatedApplication() : handle_(nextHandle += 0x10) {}

void SimulatedApplication::setText(std::u16string text, std::size_t caret) {
  const std::size_t removed = text_.size();
  text_ = std::move(text);
  caret_ = std::min(caret, text_.size());
  changed({0, removed, text_.size()});
}

void SimulatedApplication::setCaret(std::size_t caret) {
  caret_ = std::min(caret, text_.size());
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
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), unit);
  ++caret_;
  changed({caret_ - 1, 0, 1});
}

void SimulatedApplication::changed(const Change& change) {
  if (listener_) listener_(change);
}

void SimulatedApplication::receive(std::uintptr_t message, const KeyboardEvent& event,
                                   const Keyboard& keyboard) {
  appendToHistory(received_, Received{message, event});
  if (!isKeyDownMessage(message)) return;
  switch (event.vkCode) {
    case vk::kPacket:
      insert(static_cast<char16_t>(event.scanCode));
      return;
    case vk::kBack:
      if (caret_ > 0) {
        text_.erase(--caret_, 1);
        changed({caret_, 1, 0});
      }
      return;
    case vk::kLeft:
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
  if (event.vkCode == vk::kReturn) {
    insert(u'\r');
  } else if (event.vkCode == vk::kTab) {
    insert(u'\t');
  } else if (const char16_t character = characterOf(event.vkCode, keyboard)) {
    insert(character);
  }
}

}  // namespace sulip::platform
