#pragma once
#include "platform/Keyboard.h"

namespace sulip::platform::win32 {

// The keyboard through the system's low-level hook and SendInput.
//
// Each thread that installs hooks holds one system hook; the hooks the
// program installs on it form a chain of their own in front of the
// system's, newest first, that callNextHook walks before handing the event
// to CallNextHookEx. A low-level hook is called only while its thread
// takes messages, so the installing thread must run a message loop.
class Win32Keyboard final : public Keyboard {
 public:
  // Held from GetAsyncKeyState, toggled from GetKeyState: the program's
  // hook thread rarely has the keyboard focus, and the key state of its own
  // message queue then never sees the keys typed into other programs.
  std::int16_t keyState(std::uint32_t vk) const override;
  HookHandle installHook(KeyboardHookProc proc) override;
  bool removeHook(HookHandle hook) override;
  std::intptr_t callNextHook(HookHandle hook, int code, std::uintptr_t message, const KeyboardEvent& event) override;
  unsigned sendInput(std::span<const KeyInput> inputs) override;
  std::uint16_t scanCodeOf(std::uint32_t vk) const override;
};

}  // namespace sulip::platform::win32
