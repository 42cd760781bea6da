#include "core/Keyboardhook.h"

#include <bitset>
#include <exception>
#include <iostream>

#include "core/GlobalObjects.h"
#include "core/HookShortcuts.h"
#include "core/base/KeySender.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "toolkit/Dialogs.h"

namespace sulip {

platform::HookHandle hookHandle = 0;

namespace {

constexpr std::intptr_t kSwallow = 1;

// Set when passOn took a key-down to type it again behind an AltGr release:
// the application sees that key go down although the event is swallowed.
bool keyTypedAgain = false;

std::intptr_t callNext(int code, std::uintptr_t message, const platform::KeyboardEvent& event) {
  return platform::services().keyboard->callNextHook(hookHandle, code, message, event);
}

// The language hot key that langCode chooses: F1 to F12 for 0 to 11, Space
// while the left Ctrl key is held for 12, F10 otherwise.
bool isHotKey(const GlobalObjects& g, std::uint32_t vk) {
  const std::int32_t code = g.settings.langCode;
  if (code >= 0 && code <= 11) return vk == vk::kF1 + static_cast<std::uint32_t>(code);
  if (code == 12) return vk == vk::kSpace && g.shortcutState.ctrl == 1;
  return vk == vk::kF10;
}

bool phoneticLayoutInForce(const GlobalObjects& g) { return g.currentLayoutName == kPhoneticLayoutName; }

// The event goes to the next hook; a key-down other than Shift first lifts a
// held AltGr, so that the application does not see the key with AltGr: the
// release and the key are then typed anew, in that order.
std::intptr_t passOn(int code, std::uintptr_t message, const platform::KeyboardEvent& event) {
  const std::uint32_t vk = event.vkCode;
  if (platform::isKeyDownMessage(message) && vk != vk::kShift && vk != vk::kLShift && vk != vk::kRShift) {
    // A call outside HC_ACTION must go on: there the release goes alone.
    if (code != platform::kHcAction) {
      releaseAltGr();
    } else if (retypeAfterAltGrRelease(event)) {
      keyTypedAgain = true;
      return kSwallow;
    }
  }
  return callNext(code, message, event);
}

std::intptr_t runSteps(int code, std::uintptr_t message, const platform::KeyboardEvent& event) {
  if (code != platform::kHcAction) return passOn(code, message, event);
  const std::uint32_t vk = event.vkCode;
  // The program's own output, and keys it never handles.
  if ((event.flags & platform::kLlkhfInjected) != 0 || vk == vk::kNumLock || vk == vk::kPacket) {
    return callNext(code, message, event);
  }
  GlobalObjects& g = globals();
  ShortcutStruct& held = g.shortcutState;
  const bool down = platform::isKeyDownMessage(message);

  if (encodingShortcut(message, vk) == ShortcutOutcome::Swallow) return kSwallow;

  // F10 alone comes as a system key (WM_SYSKEYDOWN/WM_SYSKEYUP) and counts;
  // a system key typed with Alt is the application's (Alt+F4 closes its
  // window, whichever F key is the hot key).
  const bool withAlt = (message == platform::kWmSysKeyDown || message == platform::kWmSysKeyUp) &&
                       (event.flags & platform::kLlkhfAltDown) != 0;
  if (isHotKey(g, vk) && !withAlt) {
    if (platform::isKeyUpMessage(message)) return kSwallow;
    if (down) {
      if (g.settings.langCode == 12) held.ctrl = 0;
      if (g.targets.switchLanguage) g.targets.switchLanguage(true);
      return kSwallow;
    }
  }

  // A new word starts after Enter and with every left Ctrl press. With
  // Bangla on, the engine in force ends the word at Return itself: the
  // phonetic engine after committing the chosen row (it sees no key typed
  // with Ctrl or Win), the fixed-layout processor after typing a sign it
  // still holds.
  if (message == platform::kWmKeyDown && (vk == vk::kLControl || vk == vk::kReturn)) {
    const bool bangla = g.typingState == 1;
    if (phoneticLayoutInForce(g)) {
      const bool engineEndsTheWord = vk == vk::kReturn && bangla && !isCtrlDown() && !isWinDown();
      if (!engineEndsTheWord && g.targets.resetSession) g.targets.resetSession();
    } else if (g.targets.resetFixedState && !(vk == vk::kReturn && bangla)) {
      g.targets.resetFixedState();
    }
  }

  // P is left out: it is the letter of the phonetic layout's own shortcut.
  if (vk >= vk::kA && vk <= vk::kZ && vk != vk::kP) held.keycode = static_cast<std::int32_t>(vk);

  if (layoutShortcut(vk) == ShortcutOutcome::Swallow) return kSwallow;

  if (vk == vk::kRMenu) {
    if (g.typingState == 1) {
      // In Bangla mode the right Alt key serves as AltGr and never reaches
      // the application.
      g.altGrHeld = down ? 1 : 0;
      hookHandled = 1;
      return kSwallow;
    }
    // Released in English mode, e.g. after a switch while it was held: it
    // must not stay held for the engines.
    if (!down) g.altGrHeld = 0;
  }
  if (vk == vk::kLShift) held.shift = down ? 1 : 0;
  if (vk == vk::kLMenu) held.alt = down ? 1 : 0;
  if (vk == vk::kLControl) held.ctrl = down ? 1 : 0;

  if (g.typingState == 1) {
    const auto key = static_cast<std::int32_t>(vk);
    const bool phonetic = phoneticLayoutInForce(g);
    if (down && phonetic) {
      keyEvent.phoneticKeyDown(key, &hookHandled);
    } else if (down) {
      keyEvent.fixedKeyDown(key, &hookHandled);
    } else if (phonetic) {
      keyEvent.phoneticKeyUp(key, hookHandled);
    } else {
      keyEvent.fixedKeyUp(key, hookHandled);
    }
  }
  if (hookHandled != 0) return kSwallow;
  return passOn(code, message, event);
}

// An error of an engine, a loader or the settings store must not stop the
// keyboard: the event goes on, unless the key was already taken.
std::intptr_t afterError(const char* what, int code, std::uintptr_t message,
                         const platform::KeyboardEvent& event) noexcept {
  try {
    std::cerr << "Keyboard hook: " << what << std::endl;
    if (hookHandled != 0) return kSwallow;
    return callNext(code, message, event);
  } catch (...) {
    return 0;
  }
}

// A key-up goes where its key-down went: an application that saw a key go
// down, passed on or typed again, sees it come up, whatever the hook would
// decide by now (the language may have switched while the key was held, and
// a right Alt held down in the application must not stay held there).
std::intptr_t matchKeyDown(int code, std::uintptr_t message, const platform::KeyboardEvent& event,
                           std::intptr_t result, bool typedAgain) {
  const std::uint32_t vk = event.vkCode;
  if (code != platform::kHcAction || (event.flags & platform::kLlkhfInjected) != 0 || vk >= 256) return result;
  std::bitset<256>& passed = globals().keysPassedOn;
  if (platform::isKeyDownMessage(message)) {
    if (result != kSwallow || typedAgain) passed.set(vk);
    return result;
  }
  if (!passed.test(vk)) return result;
  passed.reset(vk);
  return result == kSwallow ? callNext(code, message, event) : result;
}

}  // namespace

// The current global objects' engines.
const KeyEvent keyEvent{[]() -> KeyEvent::Route {
  const GlobalObjects& g = globals();
  return {.targets = g.targets, .phoneticInForce = phoneticLayoutInForce(g)};
}};

bool installKeyboardHook() {
  hookHandle = platform::services().keyboard->installHook(keyboardHookProc);
  return hookHandle != 0;
}

std::intptr_t keyboardHookProc(int code, std::uintptr_t message, const platform::KeyboardEvent& event) {
  // A box made while a key is handled is reported once the hook returns.
  const toolkit::MustNotWait inTheHook;
  hookHandled = 0;
  std::intptr_t result = 0;
  bool typedAgain = false;
  {
    // What the engines type for this key leaves in one injection call once
    // the key is decided.
    KeyBatch batch;
    const HandledKey handled(event);
    keyTypedAgain = false;
    try {
      result = runSteps(code, message, event);
    } catch (const std::exception& error) {
      result = afterError(error.what(), code, message, event);
    } catch (...) {
      result = afterError("unknown error", code, message, event);
    }
    // Read before the batch goes out: its events re-enter the hook.
    typedAgain = keyTypedAgain;
  }
  try {
    result = matchKeyDown(code, message, event, result, typedAgain);
  } catch (...) {
  }
  hookHandled = 0;
  return result;
}

}  // namespace sulip
