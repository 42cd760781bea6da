/*
 * Builds injected key events for the typing engines and sends them through the platform keyboard,
 * either at once or queued until the outermost open KeyBatch closes. The key-state tests read the
 * keyboard's held and toggled bits on each call, and AltGr is read through whichever flag
 * readAltGrFrom last installed. HandledKey records the physical event the hook is handling so that
 * tapKey can copy its extended bit. Both scope classes undo their change in the destructor, so
 * nested hook calls unwind in order.
 */
#include "core/base/KeySender.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "core/base/TextConversions.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"

namespace sulip {

std::uint8_t hookHandled = 0;

namespace {

const std::uint8_t* altGrFlag = nullptr;

// A null pointer means no global objects are current, so AltGr reads as 0.
std::uint8_t altGrHeld() { return altGrFlag != nullptr ? *altGrFlag : 0; }

platform::Keyboard& keyboard() { return *platform::services().keyboard; }

bool held(std::uint32_t vk) { return (keyboard().keyState(vk) & platform::kKeyHeld) != 0; }
bool toggled(std::uint32_t vk) { return (keyboard().keyState(vk) & platform::kKeyToggled) != 0; }

// The events of the open batches, and how deeply they are nested; the hook
// and the engines run on the GUI thread only.
std::vector<platform::KeyInput> batched;
int batchDepth = 0;
// The key event the hook is handling, or null.
const platform::KeyboardEvent* handledKey = nullptr;

// Inside a batch the events only queue; outside one, an empty span makes no injection call at all.
void send(std::span<const platform::KeyInput> inputs) {
  if (batchDepth > 0) {
    batched.insert(batched.end(), inputs.begin(), inputs.end());
  } else if (!inputs.empty()) {
    keyboard().sendInput(inputs);
  }
}

// One virtual-key event, its scan code looked up afresh.
platform::KeyInput keyInput(std::uint16_t vk, bool release, std::uint32_t extraFlags = 0) {
  return {.vk = vk,
          .scan = keyboard().scanCodeOf(vk),
          .flags = (release ? platform::kKeyeventfKeyUp : 0u) | extraFlags};
}

}  // namespace

const std::uint8_t* readAltGrFrom(const std::uint8_t* flag) { return std::exchange(altGrFlag, flag); }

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

bool isCtrlDown() { return (held(vk::kLControl) || held(vk::kRControl)) && altGrHeld() == 0; }

bool isWinDown() { return held(vk::kLWin) || held(vk::kRWin); }

bool isAltGrDown() { return altGrHeld() == 1; }

// Example: Shift held with CapsLock on gives true != true, which is false, so the letter is
// lowercase.
bool isUpperCase() { return (held(vk::kLShift) || held(vk::kRShift)) != toggled(vk::kCapital); }

void sendBackspaces(std::int32_t count) {
  // Zero or a negative count is raised to one, so sendBackspaces(0) still erases one character
  // with four events; each erased character costs four events, hence the reserve.
  const std::int32_t n = count >= 1 ? count : 1;
  std::vector<platform::KeyInput> inputs;
  inputs.reserve(static_cast<std::size_t>(n) * 4);
  for (std::int32_t i = 0; i < n; ++i) {
    inputs.push_back(keyInput(vk::kBack, false));
    inputs.push_back(keyInput(vk::kBack, true));
    // Every Backspace is followed by the filler key, which does nothing.
    inputs.push_back(keyInput(vk::kNoname, false));
    inputs.push_back(keyInput(vk::kNoname, true));
  }
  send(inputs);
}

void tapKey(std::uint16_t vk) {
  // The extended bit carries over only when the tapped key is the very key the hook is handling;
  // any other key, or no handled key, goes out without it.
  const bool extended =
      handledKey != nullptr && handledKey->vkCode == vk && (handledKey->flags & platform::kLlkhfExtended) != 0;
  const std::uint32_t flags = extended ? platform::kKeyeventfExtendedKey : 0u;
  const std::array<platform::KeyInput, 2> inputs{keyInput(vk, false, flags), keyInput(vk, true, flags)};
  send(inputs);
}

void sendText(std::u16string_view text) {
  // While the swallow flag is non-zero this returns before building anything, so none of the text
  // is sent.
  if (hookHandled != 0) return;
  std::vector<platform::KeyInput> inputs;
  inputs.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    // With vk 0 and the Unicode flag the scan field carries the UTF-16 unit, so a surrogate pair
    // goes out as two units and four events.
    inputs.push_back({.vk = 0, .scan = unit, .flags = platform::kKeyeventfUnicode});
    inputs.push_back({.vk = 0, .scan = unit, .flags = platform::kKeyeventfUnicode | platform::kKeyeventfKeyUp});
  }
  send(inputs);
}

void sendText(std::string_view utf8) {
  // An empty string sends nothing; toUtf16 stops at the first NUL and turns invalid bytes into
  // U+FFFD.
  if (utf8.empty()) return;
  sendText(std::u16string_view(toUtf16(utf8)));
}

void releaseAltGr() {
  if (altGrHeld() != 1) return;
  // Sent only when the flag reads exactly 1; the extended-key flag makes this the right Alt key.
  const platform::KeyInput input = keyInput(vk::kRMenu, true, platform::kKeyeventfExtendedKey);
  send(std::span(&input, 1));
}

bool retypeAfterAltGrRelease(const platform::KeyboardEvent& key) {
  if (altGrHeld() != 1) return false;
  // The key-down is re-sent with the original event's own virtual key, scan code and extended bit,
  // and with no key-up flag.
  const std::uint32_t extended = (key.flags & platform::kLlkhfExtended) != 0 ? platform::kKeyeventfExtendedKey : 0u;
  const std::array<platform::KeyInput, 2> inputs{
      keyInput(vk::kRMenu, true, platform::kKeyeventfExtendedKey),
      platform::KeyInput{.vk = static_cast<std::uint16_t>(key.vkCode),
                         .scan = static_cast<std::uint16_t>(key.scanCode),
                         .flags = extended}};
  send(inputs);
  return true;
}

// The enclosing scope's pointer is saved before this event is installed, and the destructor puts
// it back.
HandledKey::HandledKey(const platform::KeyboardEvent& event) : outer_(handledKey) { handledKey = &event; }

HandledKey::~HandledKey() { handledKey = outer_; }

KeyBatch::KeyBatch() { ++batchDepth; }

// Only the close of the outermost batch sends; a nested close or an empty queue returns at once.
KeyBatch::~KeyBatch() {
  if (--batchDepth > 0 || batched.empty()) return;
  // Taken out first: the injection may come back through the hook, which
  // opens a batch of its own.
  const std::vector<platform::KeyInput> inputs = std::move(batched);
  // Clearing gives the moved-from vector a defined empty state for the next batch.
  batched.clear();
  // An exception leaving a destructor would end the program through std::terminate, so any failure
  // of the send is dropped.
  try {
    keyboard().sendInput(inputs);
  } catch (...) {
  }
}

}  // namespace sulip
