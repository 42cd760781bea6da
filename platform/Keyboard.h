#pragma once
// The keyboard as the program sees it: the state of every key, the
// system-wide low-level hook chain and the injection of key events.
//
// The shapes follow the Win32 calls they stand for (GetKeyState,
// SetWindowsHookExW(WH_KEYBOARD_LL), CallNextHookEx, SendInput,
// MapVirtualKeyW) so that a Win32 backend can pass them straight through.

#include <cstdint>
#include <functional>
#include <span>

namespace sulip::platform {

// What a low-level hook receives about one key event (KBDLLHOOKSTRUCT; the
// layout matches it so that a Win32 backend can hand the system's record on).
struct KeyboardEvent {
  std::uint32_t vkCode = 0;
  std::uint32_t scanCode = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extraInfo = 0;
};

// KeyboardEvent::flags bits.
inline constexpr std::uint32_t kLlkhfExtended = 0x01;
inline constexpr std::uint32_t kLlkhfInjected = 0x10;
inline constexpr std::uint32_t kLlkhfAltDown = 0x20;
inline constexpr std::uint32_t kLlkhfUp = 0x80;

// The hook code of an event the hook must handle (HC_ACTION).
inline constexpr int kHcAction = 0;

// One record of an injection (the KEYBDINPUT of an INPUT_KEYBOARD record).
struct KeyInput {
  std::uint16_t vk = 0;
  std::uint16_t scan = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extraInfo = 0;

  friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// KeyInput::flags bits.
inline constexpr std::uint32_t kKeyeventfExtendedKey = 0x1;
inline constexpr std::uint32_t kKeyeventfKeyUp = 0x2;
inline constexpr std::uint32_t kKeyeventfUnicode = 0x4;

// GetKeyState bits: the key is held / the key is toggled (CapsLock on).
inline constexpr std::int16_t kKeyHeld = 0x80;
inline constexpr std::int16_t kKeyToggled = 0x01;

// A low-level keyboard hook procedure: (nCode, message, event) → non-zero to
// swallow the event, otherwise what callNextHook returned.
using KeyboardHookProc =
    std::function<std::intptr_t(int code, std::uintptr_t message, const KeyboardEvent& event)>;

// Identifies an installed hook (HHOOK); 0 means none.
using HookHandle = std::uintptr_t;

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // GetKeyState: bit 0x80 set while the key is held, bit 0x01 while it is
  // toggled; the generic VK_SHIFT, VK_CONTROL and VK_MENU report either side.
  virtual std::int16_t keyState(std::uint32_t vk) const = 0;

  // SetWindowsHookExW(WH_KEYBOARD_LL, ..., thread 0). The hook is called on
  // the thread that installs it. The newest hook is called first. Returns 0
  // when the hook could not be installed.
  virtual HookHandle installHook(KeyboardHookProc proc) = 0;
  // UnhookWindowsHookEx.
  virtual bool removeHook(HookHandle hook) = 0;
  // CallNextHookEx: calls the hook installed before `hook`, or returns 0 at
  // the end of the chain (the event then goes on to the application).
  virtual std::intptr_t callNextHook(HookHandle hook, int code, std::uintptr_t message,
                                     const KeyboardEvent& event) = 0;

  // SendInput with keyboard records. Each record goes through the hook chain
  // marked injected (synchronously, so a hook that injects is re-entered
  // before sendInput returns) and, unless a hook swallows it, updates the
  // key state and reaches the focused application. Returns the number of
  // records inserted.
  virtual unsigned sendInput(std::span<const KeyInput> inputs) = 0;

  // MapVirtualKeyW(vk, MAPVK_VK_TO_VSC); 0 for a key without a scan code.
  virtual std::uint16_t scanCodeOf(std::uint32_t vk) const = 0;
};

}  // namespace sulip::platform
