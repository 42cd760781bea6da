#include <gtest/gtest.h>

#include <vector>

#include "Win32TestSupport.h"
#include "platform/VirtualKeys.h"
#include "platform/win32/Win32Desktop.h"

namespace sulip::platform::win32 {
namespace {

using testing::EditWindow;
using testing::pumpFor;
using testing::pumpUntil;

// Marks the keys a hook injects itself, so that it lets them pass.
constexpr std::uintptr_t kOwnInjection = 0x5355;

KeyInput keyDown(std::uint16_t vk) { return {vk, 0, 0, 0, 0}; }
KeyInput keyUp(std::uint16_t vk) { return {vk, 0, kKeyeventfKeyUp, 0, 0}; }

std::vector<KeyInput> unicodeText(std::u16string_view text) {
  std::vector<KeyInput> inputs;
  for (char16_t unit : text) {
    inputs.push_back({0, unit, kKeyeventfUnicode, 0, kOwnInjection});
    inputs.push_back({0, unit, kKeyeventfUnicode | kKeyeventfKeyUp, 0, kOwnInjection});
  }
  return inputs;
}

void tap(Keyboard& keyboard, std::uint16_t vk) {
  const KeyInput inputs[] = {keyDown(vk), keyUp(vk)};
  ASSERT_EQ(keyboard.sendInput(inputs), 2u);
}

class Win32KeyboardTest : public ::testing::Test {
 protected:
  Win32Desktop desktop;
  Win32Keyboard& keyboard = desktop.keyboard();
  EditWindow window;

  void SetUp() override {
    ASSERT_EQ(GetForegroundWindow(), window.frame()) << "the test window did not come to the front";
    ASSERT_EQ(GetFocus(), window.edit());
  }
};

// What the program does: the hook sees a key typed, swallows it and types
// Bangla in its place.
TEST_F(Win32KeyboardTest, HookSwallowsAKeyAndInjectedBanglaReachesTheEditControl) {
  std::vector<KeyboardEvent> seen;
  HookHandle hook = 0;
  hook = keyboard.installHook([&](int code, std::uintptr_t message, const KeyboardEvent& event) -> std::intptr_t {
    seen.push_back(event);
    if (event.extraInfo == kOwnInjection || event.vkCode != 'M') {
      return keyboard.callNextHook(hook, code, message, event);
    }
    if (message == WM_KEYDOWN) keyboard.sendInput(unicodeText(u"\u0986\u09AE\u09BF"));  // আমি
    return 1;
  });
  ASSERT_NE(hook, 0u);

  tap(keyboard, 'M');
  EXPECT_TRUE(pumpUntil([&] { return window.text() == u"\u0986\u09AE\u09BF"; }));
  pumpFor(100);
  EXPECT_EQ(window.text(), u"\u0986\u09AE\u09BF");  // and no 'm'

  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].vkCode, static_cast<std::uint32_t>('M'));
  EXPECT_NE(seen[0].flags & kLlkhfInjected, 0u);
  EXPECT_EQ(seen[0].flags & kLlkhfUp, 0u);
  bool sawPacket = false;
  for (const KeyboardEvent& event : seen) sawPacket |= event.vkCode == VK_PACKET && event.scanCode == 0x0986;
  EXPECT_TRUE(sawPacket) << "the injected characters pass the hook as VK_PACKET with the unit as scan code";
  EXPECT_TRUE(keyboard.removeHook(hook));
}

// Two hooks: the newest is asked first; a key each passes on is delivered,
// a key the older one swallows is not.
TEST_F(Win32KeyboardTest, KeysPassedOnThroughTheChainAreDelivered) {
  std::vector<std::pair<char, std::uint32_t>> calls;
  HookHandle older = 0, newer = 0;
  older = keyboard.installHook([&](int code, std::uintptr_t message, const KeyboardEvent& event) -> std::intptr_t {
    calls.emplace_back('o', event.vkCode);
    if (event.vkCode == 'B') return 1;
    return keyboard.callNextHook(older, code, message, event);
  });
  newer = keyboard.installHook([&](int code, std::uintptr_t message, const KeyboardEvent& event) -> std::intptr_t {
    calls.emplace_back('n', event.vkCode);
    return keyboard.callNextHook(newer, code, message, event);
  });
  ASSERT_NE(older, 0u);
  ASSERT_NE(newer, 0u);

  tap(keyboard, 'A');
  tap(keyboard, 'B');
  tap(keyboard, 'C');
  EXPECT_TRUE(pumpUntil([&] { return window.text() == u"ac"; })) << "got " << window.text().size() << " units";
  const std::vector<std::pair<char, std::uint32_t>> firstCalls(calls.begin(), calls.begin() + std::min<std::size_t>(2, calls.size()));
  const std::vector<std::pair<char, std::uint32_t>> expected{{'n', 'A'}, {'o', 'A'}};
  EXPECT_EQ(firstCalls, expected);

  // Removed, the newer hook is no longer asked; the older one still is.
  EXPECT_TRUE(keyboard.removeHook(newer));
  EXPECT_FALSE(keyboard.removeHook(newer));
  calls.clear();
  tap(keyboard, 'D');
  EXPECT_TRUE(pumpUntil([&] { return window.text() == u"acd"; }));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), (std::pair<char, std::uint32_t>{'o', 'D'}));
  EXPECT_TRUE(keyboard.removeHook(older));

  // With no hook left the keys go straight to the window.
  tap(keyboard, 'E');
  EXPECT_TRUE(pumpUntil([&] { return window.text() == u"acde"; }));
}

TEST_F(Win32KeyboardTest, KeyStateFollowsInjectedShiftAndAltGr) {
  struct Case {
    const char* name;
    std::vector<KeyInput> press;       // pressed in this order, released in reverse
    std::vector<std::uint32_t> held;   // reported held meanwhile
  };
  const Case cases[] = {
      {"left Shift", {keyDown(VK_LSHIFT)}, {vk::kShift, VK_LSHIFT}},
      // Wine reports the right Shift as the left one; the generic code holds
      // on both systems.
      {"right Shift", {keyDown(VK_RSHIFT)}, {vk::kShift}},
      // AltGr arrives as left Ctrl with right Alt, an extended key.
      {"AltGr",
       {keyDown(VK_LCONTROL), {VK_RMENU, 0x38, kKeyeventfExtendedKey, 0, 0}},
       {vk::kControl, vk::kMenu, VK_LCONTROL, VK_RMENU}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(keyboard.sendInput(c.press), c.press.size());
    pumpFor(50);
    for (std::uint32_t key : c.held) EXPECT_NE(keyboard.keyState(key) & kKeyHeld, 0) << "key " << key;

    std::vector<KeyInput> release(c.press.rbegin(), c.press.rend());
    for (KeyInput& input : release) input.flags |= kKeyeventfKeyUp;
    ASSERT_EQ(keyboard.sendInput(release), release.size());
    pumpFor(50);
    for (std::uint32_t key : c.held) EXPECT_EQ(keyboard.keyState(key) & kKeyHeld, 0) << "key " << key;
  }

  // Held Shift reaches the application too.
  const KeyInput shifted[] = {keyDown(VK_LSHIFT), keyDown('K'), keyUp('K'), keyUp(VK_LSHIFT)};
  ASSERT_EQ(keyboard.sendInput(shifted), 4u);
  EXPECT_TRUE(pumpUntil([&] { return window.text() == u"K"; }));
}

TEST_F(Win32KeyboardTest, ScanCodesOfTheLetterRow) {
  EXPECT_EQ(keyboard.scanCodeOf('A'), 0x1E);
  EXPECT_EQ(keyboard.scanCodeOf(vk::kSpace), 0x39);
  EXPECT_EQ(keyboard.scanCodeOf(VK_LSHIFT), 0x2A);
}

}  // namespace
}  // namespace sulip::platform::win32
