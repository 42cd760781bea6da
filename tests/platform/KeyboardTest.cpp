/*
 * Checks the simulated desktop's keyboard. Hooks installed on it see each key event with its
 * message and flags, and may swallow it or pass it down the chain. They may also inject input,
 * which comes back through the hooks either nested inside the running call or deferred until it
 * ends. Events passed on update the key state and reach the simulated application, which records
 * what it received and builds its text. The fixture logs every hook call with its dispatch depth
 * so tests can check nesting and order, and sendInput calls are logged with the clock's tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/simulated/BoundedHistory.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "shared/KeyMessageCases.h"

namespace sulip::platform {
namespace {

// Virtual key 0 with the UTF-16 unit in the scan-code field; injected, it reaches hooks as
// vk::kPacket with that unit as its scan code, as the first test checks.
KeyInput unicodeDown(char16_t unit) { return {0, unit, kKeyeventfUnicode, 0, 0}; }
KeyInput unicodeUp(char16_t unit) { return {0, unit, kKeyeventfUnicode | kKeyeventfKeyUp, 0, 0}; }

// One logged hook call: the dispatch depth it ran at (1 for an outer call, 2 for one nested inside
// it), its message and its event.
struct HookCall {
  int depth;
  std::uintptr_t message;
  KeyboardEvent event;
};

class KeyboardTest : public ::testing::Test {
 protected:
  // Installs a hook that logs every call and then asks `decide` whether to
  // swallow; a hook that does not swallow hands the event on.
  HookHandle installLoggingHook(std::function<bool(std::uintptr_t, const KeyboardEvent&)> decide) {
    // The handle lives in a shared_ptr the hook captures, because the hook needs its own handle to
    // pass events on, and that handle exists only once installHook has returned.
    auto handle = std::make_shared<HookHandle>(0);
    *handle = keyboard.installHook([this, handle, decide](int code, std::uintptr_t message,
                                                          const KeyboardEvent& event) -> std::intptr_t {
      // Logged before deciding, so swallowed events are recorded too.
      calls.push_back({keyboard.dispatchDepth(), message, event});
      // A nonzero return swallows the event and ends the chain there.
      if (decide(message, event)) return 1;
      return keyboard.callNextHook(*handle, code, message, event);
    });
    return *handle;
  }

  SimulatedDesktop desktop;
  // References into desktop, valid because desktop is declared, and so built, before them.
  SimulatedKeyboard& keyboard = desktop.keyboard();
  SimulatedApplication& application = desktop.application();
  std::vector<HookCall> calls;
};

TEST_F(KeyboardTest, InjectedEventsReenterTheHookAsNestedInjectedCalls) {
  // Like a typing engine: takes the physical 'A' and types U+0986 instead.
  installLoggingHook([this](std::uintptr_t message, const KeyboardEvent& event) {
    // Injected events and other keys pass on untouched; only the physical 'A' is handled, which
    // also keeps the hook from reacting to its own injection.
    if ((event.flags & kLlkhfInjected) != 0 || event.vkCode != vk::kA) return false;
    if (message == kWmKeyDown) {
      const KeyInput text[] = {unicodeDown(0x0986), unicodeUp(0x0986)};
      // Returns 2 here, one per input.
      EXPECT_EQ(keyboard.sendInput(text), 2u);
      return true;
    }
    return false;
  });

  keyboard.tap(vk::kA);

  // Four calls: the physical A down at depth 1, the injected down and up nested at depth 2, then
  // the physical A up back at depth 1.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].depth, 1);
  EXPECT_EQ(calls[0].event.vkCode, vk::kA);
  EXPECT_EQ(calls[0].event.flags & kLlkhfInjected, 0u);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].depth, 2) << "the injected event runs inside the outer hook call";
    EXPECT_EQ(calls[i].event.vkCode, vk::kPacket);
    EXPECT_EQ(calls[i].event.scanCode, 0x0986u);
    EXPECT_NE(calls[i].event.flags & kLlkhfInjected, 0u);
  }
  EXPECT_EQ(calls[1].message, kWmKeyDown);
  EXPECT_EQ(calls[2].message, kWmKeyUp);
  EXPECT_NE(calls[2].event.flags & kLlkhfUp, 0u);
  EXPECT_EQ(calls[3].depth, 1);
  EXPECT_EQ(calls[3].message, kWmKeyUp);

  EXPECT_EQ(application.text(), u"\u0986");
  // The swallowed key-down never reached the application; its key-up did.
  ASSERT_EQ(application.received().size(), 3u);
  EXPECT_EQ(application.received()[0].event.vkCode, vk::kPacket);
  EXPECT_EQ(application.received()[1].event.vkCode, vk::kPacket);
  EXPECT_EQ(application.received()[2].event.vkCode, vk::kA);
  EXPECT_EQ(application.received()[2].message, kWmKeyUp);

  // Exactly one sendInput call, carrying both inputs in order.
  ASSERT_EQ(keyboard.sendInputCalls().size(), 1u);
  EXPECT_EQ(keyboard.sendInputCalls()[0].inputs,
            (std::vector<KeyInput>{unicodeDown(0x0986), unicodeUp(0x0986)}));
}

TEST_F(KeyboardTest, KeyStateChangesOnlyForEventsPassedOn) {
  bool swallow = true;
  // Stays -1 until the hook runs, so the later check against 0 proves the hook did run.
  std::int16_t stateSeenByTheHook = -1;
  installLoggingHook([&](std::uintptr_t, const KeyboardEvent&) {
    stateSeenByTheHook = keyboard.keyState(vk::kLShift);
    return swallow;
  });

  // While the hook swallows, press and tap return false, and neither Shift's sides, its generic
  // code nor CapsLock change.
  EXPECT_FALSE(keyboard.press(vk::kLShift));
  EXPECT_EQ(keyboard.keyState(vk::kLShift) & kKeyHeld, 0);
  EXPECT_EQ(keyboard.keyState(vk::kShift) & kKeyHeld, 0);
  EXPECT_FALSE(keyboard.tap(vk::kCapital));
  EXPECT_EQ(keyboard.keyState(vk::kCapital), 0);

  swallow = false;
  EXPECT_TRUE(keyboard.press(vk::kLShift));
  EXPECT_EQ(stateSeenByTheHook, 0) << "the hook runs before the key state changes";
  EXPECT_NE(keyboard.keyState(vk::kLShift) & kKeyHeld, 0);
  EXPECT_NE(keyboard.keyState(vk::kShift) & kKeyHeld, 0) << "the generic code reports either side";
  EXPECT_LT(keyboard.keyState(vk::kShift), 0) << "held is the sign bit, as in GetKeyState";
  EXPECT_TRUE(keyboard.tap(vk::kCapital));
  // A tap toggles CapsLock without leaving it held, so its state is exactly kKeyToggled.
  EXPECT_EQ(keyboard.keyState(vk::kCapital), kKeyToggled);

  swallow = true;
  EXPECT_FALSE(keyboard.release(vk::kLShift));
  EXPECT_NE(keyboard.keyState(vk::kShift) & kKeyHeld, 0) << "a swallowed release leaves the key held";
  swallow = false;
  EXPECT_TRUE(keyboard.release(vk::kLShift));
  EXPECT_EQ(keyboard.keyState(vk::kShift) & kKeyHeld, 0);
  EXPECT_TRUE(keyboard.tap(vk::kCapital));
  EXPECT_EQ(keyboard.keyState(vk::kCapital), 0) << "a second press turns CapsLock off";
}

// Releasing one Control while the other is still held keeps the generic kControl held.
TEST_F(KeyboardTest, BothSidesHeldKeepTheGenericKeyHeldUntilBothAreUp) {
  keyboard.press(vk::kLControl);
  keyboard.press(vk::kRControl);
  keyboard.release(vk::kLControl);
  EXPECT_NE(keyboard.keyState(vk::kControl) & kKeyHeld, 0);
  keyboard.release(vk::kRControl);
  EXPECT_EQ(keyboard.keyState(vk::kControl) & kKeyHeld, 0);
}

TEST_F(KeyboardTest, ASideKeySetDirectlyIsReportedByItsGenericCode) {
  const struct {
    std::uint32_t generic, left, right;
  } keys[] = {{vk::kShift, vk::kLShift, vk::kRShift},
              {vk::kControl, vk::kLControl, vk::kRControl},
              {vk::kMenu, vk::kLMenu, vk::kRMenu}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.generic);
    // Held set on one side alone is enough for the generic code to report held.
    keyboard.setKeyState(k.left, true, false);
    EXPECT_NE(keyboard.keyState(k.generic) & kKeyHeld, 0);
    keyboard.setKeyState(k.right, true, false);
    keyboard.setKeyState(k.left, false, false);
    EXPECT_NE(keyboard.keyState(k.generic) & kKeyHeld, 0) << "the other side still holds it";
    keyboard.setKeyState(k.right, false, false);
    EXPECT_EQ(keyboard.keyState(k.generic) & kKeyHeld, 0);
  }

  // Ctrl set before the key, as a test of a shortcut does: the application
  // sees a shortcut and types nothing.
  keyboard.setKeyState(vk::kLControl, true, false);
  // With Ctrl held, tapping A types nothing; once Ctrl is cleared the same tap types "a".
  keyboard.tap(vk::kA);
  EXPECT_EQ(application.text(), u"");
  keyboard.setKeyState(vk::kLControl, false, false);
  keyboard.tap(vk::kA);
  EXPECT_EQ(application.text(), u"a");

  // The generic code set by itself is left as it is.
  keyboard.setKeyState(vk::kControl, true, false);
  EXPECT_EQ(keyboard.keyState(vk::kLControl) & kKeyHeld, 0);
  EXPECT_NE(keyboard.keyState(vk::kControl) & kKeyHeld, 0);
}

TEST_F(KeyboardTest, InjectedKeysPassedOnUpdateTheKeyState) {
  // A virtual-key input with its scan code and no flags is a key-down; adding kKeyeventfKeyUp
  // makes the matching release.
  const KeyInput down{static_cast<std::uint16_t>(vk::kRMenu), keyboard.scanCodeOf(vk::kRMenu), 0, 0, 0};
  const KeyInput up{static_cast<std::uint16_t>(vk::kRMenu), keyboard.scanCodeOf(vk::kRMenu),
                    kKeyeventfKeyUp, 0, 0};
  // No hook is installed, so the injected Right Alt passes straight on and sets both kRMenu and
  // the generic kMenu.
  keyboard.sendInput(std::span(&down, 1));
  EXPECT_NE(keyboard.keyState(vk::kRMenu) & kKeyHeld, 0);
  EXPECT_NE(keyboard.keyState(vk::kMenu) & kKeyHeld, 0);
  keyboard.sendInput(std::span(&up, 1));
  EXPECT_EQ(keyboard.keyState(vk::kMenu) & kKeyHeld, 0);
  EXPECT_EQ(keyboard.sendInputCalls().size(), 2u);
}

TEST_F(KeyboardTest, EachCallIsLoggedWithTheTimeItWasMade) {
  const KeyInput back{static_cast<std::uint16_t>(vk::kBack), keyboard.scanCodeOf(vk::kBack), 0, 0, 0};
  keyboard.sendInput(std::span(&back, 1));
  // The first call is logged at tick 0; after advancing by 1 the next is at tick 1.
  desktop.clock().advance(1);
  keyboard.sendInput(std::span(&back, 1));
  // An empty call is still logged, with no inputs.
  keyboard.sendInput({});
  ASSERT_EQ(keyboard.sendInputCalls().size(), 3u);
  EXPECT_EQ(keyboard.sendInputCalls()[0].tick, 0u);
  EXPECT_EQ(keyboard.sendInputCalls()[1].tick, 1u);
  EXPECT_TRUE(keyboard.sendInputCalls()[2].inputs.empty());
  // clearSendInputCalls empties the log.
  keyboard.clearSendInputCalls();
  EXPECT_TRUE(keyboard.sendInputCalls().empty());
}

TEST_F(KeyboardTest, TheNewestHookRunsFirstAndASwallowEndsTheChain) {
  std::vector<int> order;
  bool firstSwallows = false;
  // Same self-handle pattern as installLoggingHook: the shared_ptr is filled after installation so
  // the hook can pass events on.
  auto older = std::make_shared<HookHandle>();
  *older = keyboard.installHook([&, older](int code, std::uintptr_t message, const KeyboardEvent& event) {
    order.push_back(1);
    return keyboard.callNextHook(*older, code, message, event);
  });
  auto newer = std::make_shared<HookHandle>();
  *newer = keyboard.installHook([&, newer](int code, std::uintptr_t message,
                                          const KeyboardEvent& event) -> std::intptr_t {
    order.push_back(2);
    if (firstSwallows) return 1;
    return keyboard.callNextHook(*newer, code, message, event);
  });
  ASSERT_NE(*older, 0u);
  ASSERT_NE(*newer, *older);

  EXPECT_TRUE(keyboard.press(vk::kA));
  // The newer hook, installed last, runs first: order 2 then 1.
  EXPECT_EQ(order, (std::vector<int>{2, 1}));

  order.clear();
  firstSwallows = true;
  // When the newer hook swallows, the older never runs and press returns false.
  EXPECT_FALSE(keyboard.press('B'));
  EXPECT_EQ(order, (std::vector<int>{2}));

  order.clear();
  // A handle can be removed once; a second removal fails, and afterwards only the older hook runs.
  EXPECT_TRUE(keyboard.removeHook(*newer));
  EXPECT_FALSE(keyboard.removeHook(*newer));
  EXPECT_TRUE(keyboard.press('C'));
  EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(KeyboardTest, AFailedInstallationGivesNoHandle) {
  // With installation set to fail, installHook returns 0 and no hook is counted.
  keyboard.failHookInstallation(true);
  EXPECT_EQ(keyboard.installHook([](int, std::uintptr_t, const KeyboardEvent&) { return 0; }), 0u);
  EXPECT_EQ(keyboard.hookCount(), 0u);
}

TEST_F(KeyboardTest, VirtualKeyInjectionCarriesScanCodeAndExtendedFlag) {
  // The hook only logs and passes everything on.
  installLoggingHook([](std::uintptr_t, const KeyboardEvent&) { return false; });
  const KeyInput inputs[] = {
      {static_cast<std::uint16_t>(vk::kBack), keyboard.scanCodeOf(vk::kBack), 0, 0, 0},
      {static_cast<std::uint16_t>(vk::kRight), keyboard.scanCodeOf(vk::kRight), kKeyeventfExtendedKey, 0, 7},
  };
  // Each injected event carries kLlkhfInjected; the extended-key input flag becomes
  // kLlkhfExtended, and the fifth KeyInput field reaches the hook as extraInfo, 7 here.
  EXPECT_EQ(keyboard.sendInput(inputs), 2u);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].event.vkCode, vk::kBack);
  EXPECT_EQ(calls[0].event.scanCode, 0x0Eu);
  EXPECT_EQ(calls[0].event.flags, kLlkhfInjected);
  EXPECT_EQ(calls[1].event.flags, kLlkhfInjected | kLlkhfExtended);
  EXPECT_EQ(calls[1].event.extraInfo, 7u);
}

TEST(ScanCodes, FollowTheUsKeyboard) {
  SimulatedDesktop desktop;
  const struct {
    std::uint32_t vk;
    std::uint16_t scan;
  } cases[] = {{vk::kBack, 0x0E}, {vk::kReturn, 0x1C}, {vk::kA, 0x1E},     {vk::kZ, 0x2C},
               {'1', 0x02},       {vk::k0, 0x0B},      {vk::kSpace, 0x39}, {vk::kLShift, 0x2A},
               {vk::kRShift, 0x36}, {vk::kRMenu, 0x38}, {vk::kLeft, 0x4B},  {vk::kF10, 0x44},
               {vk::kOemPeriod, 0x34}, {vk::kNoname, 0}, {vk::kPacket, 0}};
  // The virtual key is printed in hex when a case fails.
  for (const auto& c : cases) {
    EXPECT_EQ(desktop.keyboard().scanCodeOf(c.vk), c.scan) << std::hex << c.vk;
  }
}

TEST_F(KeyboardTest, KeysWithHeldKeysComeAsTheMessageKindsOfTheSharedTable) {
  installLoggingHook([](std::uintptr_t, const KeyboardEvent&) { return false; });
  // For each shared case: press its held keys, tap the key, and check the down and up messages.
  // Zero entries in held are skipped, and held keys are released in reverse order so the next case
  // starts with nothing held.
  for (const sulip::testing::KeyMessageCase& c : sulip::testing::kKeyMessageCases) {
    SCOPED_TRACE(c.name);
    for (const std::uint32_t held : c.held) {
      if (held != 0) keyboard.press(held);
    }
    // Cleared after the held keys go down, so only the tap's two calls remain.
    calls.clear();
    keyboard.tap(c.key);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, c.down);
    EXPECT_EQ(calls[1].message, c.up);
    for (auto held = c.held.rbegin(); held != c.held.rend(); ++held) {
      if (*held != 0) keyboard.release(*held);
    }
  }
}

// As Windows delivers them: what a hook injects comes through the hook
// thread's message loop after the key it is handling, never while the hook
// runs.
TEST_F(KeyboardTest, DeferredInjectionsArriveAfterTheKeyTheHookHandled) {
  // With deferred injection on, input injected during a hook call is held back until that call
  // ends.
  keyboard.setDeferredInjection(true);
  installLoggingHook([&](std::uintptr_t message, const KeyboardEvent& event) {
    if (event.vkCode == 'A' && isKeyDownMessage(message) && (event.flags & kLlkhfInjected) == 0) {
      const KeyInput inputs[] = {unicodeDown(u'x'), unicodeUp(u'x')};
      EXPECT_EQ(keyboard.sendInput(inputs), 2u);
      EXPECT_EQ(application.text(), u"") << "nothing injected arrives before sendInput returns";
    }
    return false;
  });
  // A press without a release, so three calls: A down, then x down and x up, all at depth 1; the
  // application gets 'a' before 'x'.
  keyboard.press('A');
  EXPECT_EQ(application.text(), u"ax");
  ASSERT_EQ(calls.size(), 3u);
  for (const HookCall& call : calls) EXPECT_EQ(call.depth, 1) << "no hook call is nested";

  // Outside a hook call an injection arrives as sendInput ends.
  const KeyInput inputs[] = {unicodeDown(u'y'), unicodeUp(u'y')};
  // No hook call is running here, so 'y' arrives before sendInput returns.
  keyboard.sendInput(inputs);
  EXPECT_EQ(application.text(), u"axy");
}

TEST_F(KeyboardTest, PhysicalKeysComeAsTheMessagesWindowsSends) {
  installLoggingHook([](std::uintptr_t, const KeyboardEvent&) { return false; });
  // The message of the latest logged hook call.
  const auto lastMessage = [&] { return calls.back().message; };

  keyboard.press(vk::kLMenu);
  // Left Alt alone already comes as a system key-down and sets kLlkhfAltDown.
  EXPECT_EQ(lastMessage(), kWmSysKeyDown);
  EXPECT_NE(calls.back().event.flags & kLlkhfAltDown, 0u);
  keyboard.press(vk::kA);
  EXPECT_EQ(lastMessage(), kWmSysKeyDown) << "a key typed with Alt";
  keyboard.release(vk::kA);
  EXPECT_EQ(lastMessage(), kWmSysKeyUp);
  keyboard.press(vk::kLControl);
  keyboard.press('B');
  EXPECT_EQ(lastMessage(), kWmKeyDown) << "Ctrl with Alt makes an ordinary key";
  keyboard.release(vk::kLControl);
  keyboard.release(vk::kLMenu);
  EXPECT_EQ(lastMessage(), kWmKeyUp) << "the Alt key's own release";
  EXPECT_EQ(calls.back().event.flags & kLlkhfInjected, 0u);
  EXPECT_NE(calls.back().event.flags & kLlkhfUp, 0u);
}

TEST_F(KeyboardTest, ARawEventKeepsItsMessage) {
  installLoggingHook([](std::uintptr_t, const KeyboardEvent&) { return false; });
  // An event with only its virtual key set; deliver hands it to the hooks with the given message
  // unchanged.
  KeyboardEvent event;
  event.vkCode = vk::kF10;
  EXPECT_TRUE(keyboard.deliver(kWmSysKeyDown, event));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, kWmSysKeyDown);
}

TEST_F(KeyboardTest, EventsTakeTheClocksTime) {
  installLoggingHook([](std::uintptr_t, const KeyboardEvent&) { return false; });
  // Events take their time from the simulated clock.
  desktop.clock().advance(1234);
  keyboard.press(vk::kA);
  EXPECT_EQ(calls.back().event.time, 1234u);
}

// A long session: the records keep the newest events, never all of them.
TEST_F(KeyboardTest, RecordsKeepABoundedHistoryOfTheNewestEvents) {
  // Over three times the limit in key pairs, so each record is trimmed several times; each key
  // adds two events, down and up.
  const std::size_t keys = 3 * kHistoryLimit + 5;
  for (std::size_t i = 0; i < keys; ++i) {
    const char16_t unit = static_cast<char16_t>(0x0980 + i % 64);
    const KeyInput inputs[] = {unicodeDown(unit), unicodeUp(unit)};
    keyboard.sendInput(inputs);
  }
  const auto& received = application.received();
  // Only bounds are checked: a trimmed record may hold from kHistoryLimit to twice that, but its
  // last entry is always the newest.
  EXPECT_GE(received.size(), kHistoryLimit);
  EXPECT_LE(received.size(), 2 * kHistoryLimit);
  // 0x0980 + i % 64 cycles through 64 units, so the last key sent is unit 0x0980 + (keys - 1) %
  // 64.
  EXPECT_EQ(received.back().event.scanCode, 0x0980u + (keys - 1) % 64);
  EXPECT_EQ(received.back().message, kWmKeyUp);
  const auto& calls = keyboard.sendInputCalls();
  EXPECT_GE(calls.size(), kHistoryLimit);
  EXPECT_LE(calls.size(), 2 * kHistoryLimit);
  EXPECT_EQ(calls.back().inputs, (std::vector<KeyInput>{unicodeDown(0x0980 + (keys - 1) % 64),
                                                        unicodeUp(0x0980 + (keys - 1) % 64)}));
  // The text counts every key, trimmed records or not.
  EXPECT_EQ(application.text().size(), keys) << "the application itself misses nothing";
}

}  // namespace
}  // namespace sulip::platform
