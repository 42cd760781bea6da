// The message kinds the system's low-level hook receives, checked against
// the table the simulated keyboard follows.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Win32TestSupport.h"
#include "platform/win32/Win32Desktop.h"
#include "shared/KeyMessageCases.h"

namespace sulip::platform::win32 {
namespace {

using testing::pumpFor;
using testing::pumpUntil;

struct Seen {
  std::uint32_t vk;
  std::uintptr_t message;
};

void send(Keyboard& keyboard, std::uint32_t vk, bool up) {
  const KeyInput input{static_cast<std::uint16_t>(vk), 0, up ? kKeyeventfKeyUp : 0u, 0, 0};
  ASSERT_EQ(keyboard.sendInput(std::span(&input, 1)), 1u);
}

// The window's menu is not opened by F10 or Alt: that would hold the test
// in the menu's own loop.
LRESULT CALLBACK withoutKeyMenu(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_SYSCOMMAND && (w & 0xFFF0) == SC_KEYMENU) return 0;
  return DefWindowProcW(window, message, w, l);
}

// Wine, unlike Windows, sends Ctrl+F10 as a system key.
bool wineDiffers(std::string_view name) {
  return name == "CtrlF10" && GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(Win32KeyMessages, KeysWithHeldKeysComeAsTheMessageKindsOfTheSharedTable) {
  Win32Desktop desktop;
  Win32Keyboard& keyboard = desktop.keyboard();
  testing::EditWindow window;
  SetWindowLongPtrW(window.frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(withoutKeyMenu));
  std::vector<Seen> seen;
  // The key under test stops at the hook, as the keys the program takes
  // for itself do: Shift+F10 would otherwise open the edit control's context menu,
  // whose modal loop holds the test.
  std::uint32_t tested = 0;
  HookHandle hook = 0;
  hook = keyboard.installHook([&](int code, std::uintptr_t message, const KeyboardEvent& event) -> std::intptr_t {
    seen.push_back({event.vkCode, message});
    if (event.vkCode == tested) return 1;
    return keyboard.callNextHook(hook, code, message, event);
  });
  ASSERT_NE(hook, 0u);

  for (const sulip::testing::KeyMessageCase& c : sulip::testing::kKeyMessageCases) {
    SCOPED_TRACE(c.name);
    if (wineDiffers(c.name)) continue;
    for (const std::uint32_t held : c.held) {
      if (held != 0) send(keyboard, held, false);
    }
    pumpFor(20);
    seen.clear();
    tested = c.key;
    send(keyboard, c.key, false);
    send(keyboard, c.key, true);
    EXPECT_TRUE(pumpUntil([&] { return seen.size() >= 2; }));
    for (auto held = c.held.rbegin(); held != c.held.rend(); ++held) {
      if (*held != 0) send(keyboard, *held, true);
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].vk, c.key);
    EXPECT_EQ(seen[0].message, c.down);
    EXPECT_EQ(seen[1].vk, c.key);
    EXPECT_EQ(seen[1].message, c.up);
    pumpFor(20);
  }
  EXPECT_TRUE(keyboard.removeHook(hook));
}

}  // namespace
}  // namespace sulip::platform::win32
