/*
 * Simulates the keyboard as a chain of low-level hooks in front of the focused
 * SimulatedApplication, with a 256-entry table of held and toggled bits. press, release, tap and
 * sendInput build KeyboardEvents with scan code, flags and the clock's time, choose the message
 * with messageFor, and hand them to dispatch. dispatch calls the newest hook; when it returns 0
 * the key state is updated and the application gets the event. With SULIP_DEFERRED_INJECTION set
 * to 1, sendInput queues its events instead, and deliverDeferred drains the queue once no hook is
 * running.
 */
#include "platform/simulated/SimulatedKeyboard.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedApplication.h"
#include "platform/simulated/BoundedHistory.h"

namespace sulip::platform {

namespace {

// The generic Shift, Ctrl and Alt codes report either side's key.
struct ModifierSides {
  std::uint32_t generic, left, right;
};
// Each row gives a generic code and its left and right keys; updateState and setKeyState keep the
// generic held bit equal to either side's.
constexpr ModifierSides kModifierSides[] = {{vk::kShift, vk::kLShift, vk::kRShift},
                                            {vk::kControl, vk::kLControl, vk::kRControl},
                                            {vk::kMenu, vk::kLMenu, vk::kRMenu}};

// The two bits kept in each state_ byte.
constexpr std::uint8_t kHeldBit = 0x80;
constexpr std::uint8_t kToggledBit = 0x01;

// Scan codes of the US keyboard (set 1), as MapVirtualKeyW(MAPVK_VK_TO_VSC)
// gives them: the left-hand code for keys that exist on both sides, never
// an 0xE0 prefix.
std::uint16_t scanCodeTable(std::uint32_t vk) {
  // Indexed by vk - kA, one scan code for each letter from A to Z.
  static constexpr char letters[] = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32"
                                    "\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
  if (vk >= vk::kA && vk <= vk::kZ) return static_cast<std::uint8_t>(letters[vk - vk::kA]);
  // The digits 1 to 9 have consecutive codes: '5' gives 0x02 + 4 = 0x06. Zero follows 9 on the
  // keyboard and is in the switch.
  if (vk >= vk::k0 + 1 && vk <= vk::k9) return static_cast<std::uint16_t>(0x02 + (vk - vk::k0 - 1));
  // F1 gives 0x3B and F10 0x44; F11 and F12 are not consecutive with them and are in the switch.
  if (vk >= vk::kF1 && vk <= vk::kF10) return static_cast<std::uint16_t>(0x3B + (vk - vk::kF1));
  // Indexed by vk - kNumpad0.
  static constexpr std::uint16_t numpad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (vk >= vk::kNumpad0 && vk <= vk::kNumpad9) return numpad[vk - vk::kNumpad0];
  switch (vk) {
    case vk::k0: return 0x0B;
    case vk::kBack: return 0x0E;
    case vk::kTab: return 0x0F;
    case vk::kReturn: return 0x1C;
    // The generic Shift maps to the left key's code.
    case vk::kShift: case vk::kLShift: return 0x2A;
    case vk::kRShift: return 0x36;
    case vk::kControl: case vk::kLControl: case vk::kRControl: return 0x1D;
    case vk::kMenu: case vk::kLMenu: case vk::kRMenu: return 0x38;
    case vk::kPause: return 0x45;
    case vk::kCapital: return 0x3A;
    case vk::kEscape: return 0x01;
    case vk::kSpace: return 0x39;
    case vk::kPrior: return 0x49;
    case vk::kNext: return 0x51;
    case vk::kEnd: return 0x4F;
    case vk::kHome: return 0x47;
    case vk::kLeft: return 0x4B;
    case vk::kUp: return 0x48;
    case vk::kRight: return 0x4D;
    case vk::kDown: return 0x50;
    case vk::kInsert: return 0x52;
    case vk::kDelete: return 0x53;
    case vk::kLWin: return 0x5B;
    case vk::kRWin: return 0x5C;
    case vk::kApps: return 0x5D;
    case vk::kMultiply: return 0x37;
    case vk::kAdd: return 0x4E;
    case vk::kSubtract: return 0x4A;
    case vk::kDecimal: return 0x53;
    case vk::kDivide: return 0x35;
    case 0x7A: return 0x57;  // F11
    case vk::kF12: return 0x58;
    case vk::kNumLock: return 0x45;
    case vk::kScroll: return 0x46;
    case vk::kOem1: return 0x27;
    case vk::kOemPlus: return 0x0D;
    case vk::kOemComma: return 0x33;
    case vk::kOemMinus: return 0x0C;
    case vk::kOemPeriod: return 0x34;
    case vk::kOem2: return 0x35;
    case vk::kOem3: return 0x29;
    case vk::kOem4: return 0x1A;
    case vk::kOem5: return 0x2B;
    case vk::kOem6: return 0x1B;
    case vk::kOem7: return 0x28;
    case vk::kOem102: return 0x56;
    // Keys not listed give scan code 0.
    default: return 0;
  }
}

// Keys whose physical events carry the extended flag.
bool isExtendedKey(std::uint32_t vk) {
  switch (vk) {
    case vk::kRControl: case vk::kRMenu: case vk::kInsert: case vk::kDelete: case vk::kHome:
    case vk::kEnd: case vk::kPrior: case vk::kNext: case vk::kLeft: case vk::kUp: case vk::kRight:
    case vk::kDown: case vk::kNumLock: case vk::kDivide: case vk::kLWin: case vk::kRWin:
    case vk::kApps:
      return true;
    default:
      return false;
  }
}

bool isAltKey(std::uint32_t vk) { return vk == vk::kMenu || vk == vk::kLMenu || vk == vk::kRMenu; }

}  // namespace

SimulatedKeyboard::SimulatedKeyboard(SimulatedApplication& application, const Clock& clock)
    : application_(application), clock_(clock) {
  const char* deferred = std::getenv("SULIP_DEFERRED_INJECTION");
  deferred_ = deferred != nullptr && std::string_view(deferred) == "1";
}

std::int16_t SimulatedKeyboard::keyState(std::uint32_t vk) const {
  // Codes beyond the table report neither held nor toggled.
  if (vk > 0xFF) return 0;
  const std::uint8_t bits = state_[vk];
  // GetKeyState's held bit is the sign bit of a SHORT, so both the 0x80 test
  // and the "< 0" test see it.
  return static_cast<std::int16_t>((bits & kHeldBit ? 0xFF80 : 0) | (bits & kToggledBit));
}

HookHandle SimulatedKeyboard::installHook(KeyboardHookProc proc) {
  // 0 means failure; failInstall_ lets a test force it.
  if (failInstall_ || !proc) return 0;
  const HookHandle handle = nextHandle_++;
  // The newest hook goes to the front, so it sees events first.
  hooks_.insert(hooks_.begin(), Hook{handle, std::move(proc)});
  return handle;
}

// False for a handle that is not installed, including one removed already.
bool SimulatedKeyboard::removeHook(HookHandle hook) {
  const auto found = std::find_if(hooks_.begin(), hooks_.end(),
                                  [hook](const Hook& h) { return h.handle == hook; });
  if (found == hooks_.end()) return false;
  hooks_.erase(found);
  return true;
}

std::intptr_t SimulatedKeyboard::callNextHook(HookHandle hook, int code, std::uintptr_t message,
                                              const KeyboardEvent& event) {
  auto found = std::find_if(hooks_.begin(), hooks_.end(),
                            [hook](const Hook& h) { return h.handle == hook; });
  // The last hook in the chain and an unknown handle both get 0, which lets the event pass.
  if (found == hooks_.end() || ++found == hooks_.end()) return 0;
  // A copy, because the procedure may install or remove hooks while it runs.
  const KeyboardHookProc next = found->proc;
  return next(code, message, event);
}

bool SimulatedKeyboard::dispatch(std::uintptr_t message, const KeyboardEvent& event) {
  std::intptr_t result = 0;
  if (!hooks_.empty()) {
    // Copied for the same reason: the hook may change hooks_ while it runs.
    const KeyboardHookProc first = hooks_.front().proc;
    // Counts how deep hook calls nest across re-entrant dispatches; the destructor undoes the
    // count even if the hook throws.
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } depth(depth_);
    result = first(kHcAction, message, event);
  }
  // A non-zero answer swallows the event: the key state stays as it was and the application sees
  // nothing.
  const bool passed = result == 0;
  if (passed) {
    // A packet carries a character, not a key, so it changes no key state.
    if (event.vkCode != vk::kPacket) {
      updateState(event.vkCode, (event.flags & kLlkhfExtended) != 0, isKeyUpMessage(message));
    }
    application_.receive(message, event, *this);
  }
  // Only the outermost dispatch drains the queue, so events injected from inside a hook arrive
  // after the current event is done.
  if (depth_ == 0) deliverDeferred();
  return passed;
}

void SimulatedKeyboard::deliverDeferred() {
  // Guards against re-entry, since each dispatch below calls deliverDeferred again.
  if (delivering_) return;
  delivering_ = true;
  while (!deferredEvents_.empty()) {
    // Copied out before the pop, so the event stays valid while dispatch runs.
    const auto [message, event] = deferredEvents_.front();
    deferredEvents_.pop_front();
    dispatch(message, event);
  }
  delivering_ = false;
}

std::uintptr_t SimulatedKeyboard::messageFor(std::uint32_t vk, bool up) const {
  const bool ctrl = (state_[vk::kControl] & kHeldBit) != 0;
  const bool alt = (state_[vk::kMenu] & kHeldBit) != 0;
  // Windows makes a "system" key of F10 and of anything typed with Alt,
  // unless Ctrl is held; the Alt key's own release is an ordinary key-up.
  const bool system = isAltKey(vk) ? !up && !ctrl : (alt || vk == vk::kF10) && !ctrl;
  if (up) return system ? kWmSysKeyUp : kWmKeyUp;
  return system ? kWmSysKeyDown : kWmKeyDown;
}

void SimulatedKeyboard::updateState(std::uint32_t vk, bool extended, bool up) {
  if (vk > 0xFF) return;
  // A generic modifier code stands for the key of one side.
  switch (vk) {
    case vk::kShift: vk = vk::kLShift; break;
    // The extended flag picks the right-hand Ctrl or Alt; Shift always becomes the left key, as
    // the right Shift is never extended.
    case vk::kControl: vk = extended ? vk::kRControl : vk::kLControl; break;
    case vk::kMenu: vk = extended ? vk::kRMenu : vk::kLMenu; break;
    default: break;
  }
  const auto apply = [this](std::uint32_t key, bool down) {
    std::uint8_t& bits = state_[key];
    // The toggle flips when the key goes down, not on auto-repeat.
    if (down && !(bits & kHeldBit)) bits ^= kToggledBit;
    bits = static_cast<std::uint8_t>(down ? bits | kHeldBit : bits & ~kHeldBit);
  };
  apply(vk, !up);
  const auto either = [this](std::uint32_t left, std::uint32_t right) {
    return ((state_[left] | state_[right]) & kHeldBit) != 0;
  };
  for (const ModifierSides& side : kModifierSides) {
    // Run after the side's own bit is set, so the generic code sees the new state; releasing one
    // side keeps it held while the other side is down.
    if (vk == side.left || vk == side.right) apply(side.generic, either(side.left, side.right));
  }
}

bool SimulatedKeyboard::press(std::uint32_t vk) {
  KeyboardEvent event;
  event.vkCode = vk;
  event.scanCode = scanCodeTable(vk);
  event.flags = (isExtendedKey(vk) ? kLlkhfExtended : 0) |
                ((state_[vk::kMenu] & kHeldBit) || isAltKey(vk) ? kLlkhfAltDown : 0);
  event.time = static_cast<std::uint32_t>(clock_.tickCount());
  return deliver(messageFor(vk, false), event);
}

bool SimulatedKeyboard::release(std::uint32_t vk) {
  KeyboardEvent event;
  event.vkCode = vk;
  event.scanCode = scanCodeTable(vk);
  event.flags = (isExtendedKey(vk) ? kLlkhfExtended : 0) | kLlkhfUp |
                ((state_[vk::kMenu] & kHeldBit) && !isAltKey(vk) ? kLlkhfAltDown : 0);
  event.time = static_cast<std::uint32_t>(clock_.tickCount());
  return deliver(messageFor(vk, true), event);
}

bool SimulatedKeyboard::tap(std::uint32_t vk) {
  // The release goes through even when the press was swallowed; the answer is the press's alone.
  const bool passed = press(vk);
  release(vk);
  return passed;
}

bool SimulatedKeyboard::deliver(std::uintptr_t message, const KeyboardEvent& event) {
  return dispatch(message, event);
}

void SimulatedKeyboard::setKeyState(std::uint32_t vk, bool held, bool toggled) {
  if (vk > 0xFF) return;
  // Both bits are overwritten, not merged with the old state.
  state_[vk] = static_cast<std::uint8_t>((held ? kHeldBit : 0) | (toggled ? kToggledBit : 0));
  // A key of one side also sets its generic code's held bit, which reports
  // either side as GetKeyState does; the generic code set by itself stays
  // as set, for tests that need the two to disagree.
  for (const ModifierSides& side : kModifierSides) {
    if (vk != side.left && vk != side.right) continue;
    std::uint8_t& generic = state_[side.generic];
    const bool either = ((state_[side.left] | state_[side.right]) & kHeldBit) != 0;
    generic = static_cast<std::uint8_t>(either ? generic | kHeldBit : generic & ~kHeldBit);
  }
}

unsigned SimulatedKeyboard::sendInput(std::span<const KeyInput> inputs) {
  // The whole batch is logged with the clock's time before any of it is dispatched.
  appendToHistory(sendInputCalls_, SendInputCall{{inputs.begin(), inputs.end()}, clock_.tickCount()});
  for (const KeyInput& input : inputs) {
    const bool up = (input.flags & kKeyeventfKeyUp) != 0;
    const bool unicode = (input.flags & kKeyeventfUnicode) != 0;
    KeyboardEvent event;
    // A Unicode input becomes VK_PACKET with its character in the scan field, which the
    // application inserts.
    event.vkCode = unicode ? vk::kPacket : input.vk;
    event.scanCode = input.scan;
    event.flags = kLlkhfInjected | (up ? kLlkhfUp : 0) |
                  (input.flags & kKeyeventfExtendedKey ? kLlkhfExtended : 0) |
                  ((state_[vk::kMenu] & kHeldBit) && !(up && isAltKey(event.vkCode)) ? kLlkhfAltDown : 0);
    // A time of 0 means the clock's current time.
    event.time = input.time != 0 ? input.time : static_cast<std::uint32_t>(clock_.tickCount());
    event.extraInfo = input.extraInfo;
    if (deferred_) {
      deferredEvents_.emplace_back(messageFor(event.vkCode, up), event);
    } else {
      dispatch(messageFor(event.vkCode, up), event);
    }
  }
  // When a hook is running the outer dispatch drains the queue instead, so the events wait until
  // it returns.
  if (deferred_ && depth_ == 0) deliverDeferred();
  // Counts every input given, whether or not a hook swallowed it.
  return static_cast<unsigned>(inputs.size());
}

std::uint16_t SimulatedKeyboard::scanCodeOf(std::uint32_t vk) const { return scanCodeTable(vk); }

}  // namespace sulip::platform
