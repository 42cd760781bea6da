/*
 * Reads key states and synthesizes input through the platform keyboard service. Modifier tests
 * read the live key state, except that the hook's altGrHeld flag decides AltGr and masks Ctrl.
 * Output goes either as virtual-key taps with a short sleep after each, or as Unicode events that
 * carry UTF-16 code units.
 */
#include "core/KeySender.h"

#include <array>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/TextConversions.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"

namespace sulip {

namespace {

platform::Keyboard& keyboard() { return *platform::services().keyboard; }

bool held(std::uint32_t vk) { return (keyboard().keyState(vk) & platform::kKeyHeld) != 0; }
bool toggled(std::uint32_t vk) { return (keyboard().keyState(vk) & platform::kKeyToggled) != 0; }

void pause() { platform::services().clock->sleep(1); }

// One virtual-key event, its scan code looked up afresh.
void sendKey(std::uint16_t vk, bool release) {
  const platform::KeyInput input{.vk = vk,
                                 .scan = keyboard().scanCodeOf(vk),
                                 .flags = release ? platform::kKeyeventfKeyUp : 0u};
  keyboard().sendInput(std::span(&input, 1));
}

}  // namespace

// The value is cast to unsigned, so a negative code matches no case and gives false. Caps Lock,
// Num Lock and VK_PACKET also count as modifiers here.
bool isModifierKey(std::int32_t vk) {
  switch (static_cast<std::uint32_t>(vk)) {
    case vk::kShift: case vk::kControl: case vk::kMenu: case vk::kCapital:
    case vk::kLWin: case vk::kRWin: case vk::kNumLock:
    case vk::kLShift: case vk::kRShift: case vk::kLControl: case vk::kRControl:
    case vk::kLMenu: case vk::kRMenu: case vk::kPacket:
      return true;
    default:
      return false;
  }
}

// Either Ctrl key counts, but not while the hook records AltGr as held (altGrHeld non-zero).
bool isCtrlDown() { return (held(vk::kLControl) || held(vk::kRControl)) && globals().altGrHeld == 0; }

bool isWinDown() { return held(vk::kLWin) || held(vk::kRWin); }

bool isAltGrDown() { return globals().altGrHeld == 1; }

// Shift and Caps Lock cancel each other: Shift held with Caps Lock on gives false, and either one
// alone gives true.
bool isUpperCase() { return (held(vk::kLShift) || held(vk::kRShift)) != toggled(vk::kCapital); }

void sendBackspaces(std::int32_t count) {
  // A count below 1 still sends one Backspace. For example, 0 and -2 both give 1, and 3 gives 3.
  const std::int32_t n = count >= 1 ? count : 1;
  for (std::int32_t i = 0; i < n; ++i) {
    sendKey(vk::kBack, false);
    sendKey(vk::kBack, true);
    pause();
    // Every Backspace is followed by the filler key, which does nothing.
    sendKey(vk::kNoname, false);
    sendKey(vk::kNoname, true);
    pause();
  }
}

void tapKey(std::uint16_t vk) {
  sendKey(vk, false);
  sendKey(vk, true);
  pause();
}

void sendText(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (hookHandled != 0) continue;
    const std::array<platform::KeyInput, 2> events{{
        {.vk = 0, .scan = unit, .flags = platform::kKeyeventfUnicode},
        {.vk = 0, .scan = unit, .flags = platform::kKeyeventfUnicode | platform::kKeyeventfKeyUp},
    }};
    // Both events of one code unit go in a single call, so a surrogate pair takes two calls.
    keyboard().sendInput(events);
  }
}

void sendText(std::string_view utf8) {
  if (utf8.empty()) return;
  sendText(std::u16string_view(toUtf16(utf8)));
}

void releaseAltGr() {
  // Only the key-up of right Alt is sent, and only while altGrHeld is exactly 1.
  if (globals().altGrHeld == 1) sendKey(vk::kRMenu, true);
}

}  // namespace sulip
