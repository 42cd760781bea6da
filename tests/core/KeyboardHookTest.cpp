#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/base/KeyEvent.h"
#include "core/base/KeySender.h"
#include "shared/KeyMessageCases.h"

namespace sulip::testing {
namespace {

using platform::kLlkhfInjected;
using platform::kWmKeyDown;
using platform::kWmKeyUp;
using platform::kWmSysKeyDown;
using platform::kWmSysKeyUp;
using Log = std::vector<std::string>;
using Received = std::vector<std::pair<std::uintptr_t, std::uint32_t>>;

class KeyboardHook : public CoreFixture {
 protected:
  platform::KeyboardEvent eventFor(std::uint32_t vk, std::uint32_t flags = 0) {
    platform::KeyboardEvent event;
    event.vkCode = vk;
    event.flags = flags;
    return event;
  }
};

TEST_F(KeyboardHook, InstallsOnceOnTheDesktop) {
  EXPECT_NE(hookHandle, 0u);
  EXPECT_EQ(keyboard().hookCount(), 1u);
  keyboard().failHookInstallation(true);
  EXPECT_FALSE(installKeyboardHook());
}

TEST_F(KeyboardHook, InjectedNumLockAndPacketEventsPassUntouchedInEveryState) {
  // A state in which every step would act on an ordinary event.
  g().typingState = 1;
  g().altGrHeld = 1;
  g().settings.langCode = 12;
  g().shortcutState = {1, 1, 1, 0x4B};
  g().layoutProcessor.layoutsByShortcut[{1, 1, 1, 0x4B}] = u"Khoj";
  takenKeys = {0x41, vk::kReturn};
  keyboard().setKeyState(vk::kLControl, true, false);
  const ShortcutStruct before = g().shortcutState;

  const struct {
    std::uint32_t vk;
    std::uint32_t flags;
  } events[] = {
      {0x41, kLlkhfInjected},         {vk::kReturn, kLlkhfInjected}, {vk::kLControl, kLlkhfInjected},
      {vk::kRMenu, kLlkhfInjected},   {vk::kSpace, kLlkhfInjected},  {0x31, kLlkhfInjected},
      {vk::kP, kLlkhfInjected},       {vk::kF10, kLlkhfInjected},    {vk::kNumLock, 0},
      {vk::kPacket, 0},               {vk::kPacket, kLlkhfInjected},
  };
  for (const auto& e : events) {
    for (std::uintptr_t message : {kWmKeyDown, kWmKeyUp, kWmSysKeyDown, kWmSysKeyUp}) {
      SCOPED_TRACE(::testing::Message() << "vk " << e.vk << " message " << message);
      EXPECT_TRUE(keyboard().deliver(message, eventFor(e.vk, e.flags)));
    }
  }
  EXPECT_EQ(log, Log{});
  EXPECT_TRUE(keyboard().sendInputCalls().empty());  // no AltGr release either
  EXPECT_EQ(g().shortcutState, before);
  EXPECT_EQ(g().altGrHeld, 1);
  EXPECT_EQ(g().typingState, 1);
  EXPECT_EQ(g().typingEncodingName, u"Unicode");
}

TEST_F(KeyboardHook, ACallOutsideHcActionOnlyReleasesAltGrAndPassesOn) {
  g().typingState = 1;
  g().altGrHeld = 1;
  const auto event = eventFor(vk::kF10);
  EXPECT_EQ(keyboardHookProc(3, kWmKeyDown, event), 0);
  EXPECT_EQ(log, Log{});
  ASSERT_EQ(keyboard().sendInputCalls().size(), 1u);
  EXPECT_EQ(keyboard().sendInputCalls()[0].inputs[0].vk, vk::kRMenu);
  EXPECT_EQ(keyboardHookProc(3, kWmKeyUp, event), 0);
  EXPECT_EQ(keyboard().sendInputCalls().size(), 1u);  // key-ups release nothing
}

struct HotKeyCase {
  std::int32_t langCode;
  std::uint32_t hotKey;
  std::uint32_t otherKey;  // an F key that is not the hot key
};

class HotKey : public KeyboardHook, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(HotKey, TogglesOnKeyDownAndSwallowsBothEvents) {
  const HotKeyCase c = GetParam();
  g().settings.langCode = c.langCode;
  EXPECT_FALSE(keyboard().tap(c.hotKey));
  EXPECT_EQ(log, Log{"switchLanguage"});
  EXPECT_EQ(g().typingState, 1);
  EXPECT_FALSE(keyboard().release(c.hotKey));  // a lone key-up is swallowed too, without a toggle
  EXPECT_EQ(g().typingState, 1);
  EXPECT_FALSE(keyboard().tap(c.hotKey));
  EXPECT_EQ(g().typingState, 0);

  log.clear();
  EXPECT_TRUE(keyboard().tap(c.otherKey));
  EXPECT_EQ(log, Log{});
  // F10 is a system key, as Windows sends it.
  const bool system = c.otherKey == vk::kF10;
  EXPECT_EQ(received(), (Received{{system ? kWmSysKeyDown : kWmKeyDown, c.otherKey},
                                  {system ? kWmSysKeyUp : kWmKeyUp, c.otherKey}}));
}

// With Alt held, or for F10 itself, the keys come as system keys; the hot
// key acts on them just the same.
TEST_P(HotKey, SystemKeyFormTogglesToo) {
  const HotKeyCase c = GetParam();
  g().settings.langCode = c.langCode;
  EXPECT_FALSE(keyboard().deliver(kWmSysKeyDown, eventFor(c.hotKey)));
  EXPECT_FALSE(keyboard().deliver(kWmSysKeyUp, eventFor(c.hotKey)));
  EXPECT_EQ(log, Log{"switchLanguage"});
  EXPECT_EQ(g().typingState, 1);
}

INSTANTIATE_TEST_SUITE_P(LangCodes, HotKey,
                         ::testing::Values(HotKeyCase{0, vk::kF1, vk::kF10}, HotKeyCase{11, vk::kF12, vk::kF10},
                                           HotKeyCase{9, vk::kF10, vk::kF1}, HotKeyCase{13, vk::kF10, vk::kF12},
                                           HotKeyCase{-1, vk::kF10, vk::kF1}));

// Each key of the shared table, with its held keys as Windows sends them,
// made the hot key: F10 alone comes as a system key and switches, Alt with
// the hot key (Alt+F4) reaches the application.
TEST_F(KeyboardHook, HotKeyWithTheMessagesOfTheSharedTable) {
  const auto langCodeNaming = [](std::uint32_t key) -> std::int32_t {
    if (key == vk::kSpace) return 12;  // with left Ctrl
    if (key >= vk::kF1 && key <= vk::kF12) return static_cast<std::int32_t>(key - vk::kF1);
    return 0;  // F1: the key is not the hot key
  };
  for (const testing::KeyMessageCase& c : testing::kKeyMessageCases) {
    SCOPED_TRACE(c.name);
    g().settings.langCode = langCodeNaming(c.key);
    g().typingState = 0;
    for (const std::uint32_t held : c.held) {
      if (held != 0) keyboard().press(held);
    }
    desktop.application().clearReceived();
    log.clear();
    EXPECT_EQ(keyboard().press(c.key), !c.switchesAsHotKey);
    EXPECT_EQ(g().typingState, c.switchesAsHotKey ? 1 : 0);
    EXPECT_EQ(log, c.switchesAsHotKey ? Log{"switchLanguage"} : Log{});
    EXPECT_EQ(received(), c.switchesAsHotKey ? Received{} : (Received{{c.down, c.key}}));
    keyboard().release(c.key);
    g().typingState = 0;
    for (auto held = c.held.rbegin(); held != c.held.rend(); ++held) {
      if (*held != 0) keyboard().release(*held);
    }
  }
}

// Alt released before the hot key: the key-up goes where its key-down went.
TEST_F(KeyboardHook, HotKeyPressedWithAltIsReleasedInTheApplication) {
  g().settings.langCode = 3;  // F4
  keyboard().press(vk::kLMenu);
  EXPECT_TRUE(keyboard().press(vk::kF1 + 3));
  keyboard().release(vk::kLMenu);
  desktop.application().clearReceived();
  EXPECT_TRUE(keyboard().release(vk::kF1 + 3));
  EXPECT_EQ(received(), (Received{{kWmKeyUp, vk::kF1 + 3}}));
  EXPECT_EQ(g().typingState, 0);
}

TEST_F(KeyboardHook, LeftCtrlSpaceTogglesOncePerLeftCtrlPress) {
  g().settings.langCode = 12;
  keyboard().press(vk::kLControl);
  EXPECT_FALSE(keyboard().press(vk::kSpace));
  EXPECT_EQ(g().typingState, 1);
  // The hot key cleared the record of left Ctrl: its key-up and a second
  // Space are ordinary keys (here, in Bangla mode, they reach the engine).
  EXPECT_TRUE(keyboard().release(vk::kSpace));
  EXPECT_TRUE(keyboard().tap(vk::kSpace));
  EXPECT_EQ(g().typingState, 1);
  keyboard().release(vk::kLControl);
  keyboard().press(vk::kLControl);
  EXPECT_FALSE(keyboard().press(vk::kSpace));
  EXPECT_EQ(g().typingState, 0);
  keyboard().release(vk::kSpace);
  keyboard().release(vk::kLControl);

  log.clear();
  keyboard().press(vk::kRControl);
  EXPECT_TRUE(keyboard().tap(vk::kSpace));
  keyboard().release(vk::kRControl);
  EXPECT_EQ(g().typingState, 0);
  EXPECT_EQ(log, Log{});
}

TEST_F(KeyboardHook, EnterAndLeftCtrlResetTheWordInBothLanguages) {
  const struct {
    std::int32_t typingState;
    bool fixed;
    std::uint32_t key;
    Log expected;  // the resets (dispatched keys left out)
  } cases[] = {
      // With Bangla on, the phonetic engine commits the chosen row at Return
      // and ends the word itself.
      {0, false, vk::kReturn, {"resetSession"}},   {1, false, vk::kReturn, {}},
      {0, false, vk::kLControl, {"resetSession"}}, {1, false, vk::kLControl, {"resetSession"}},
      // With Bangla on, the fixed-layout processor ends the word at Return
      // itself, once it has typed a sign it still holds.
      {0, true, vk::kReturn, {"resetState"}},      {1, true, vk::kReturn, {}},
      {0, true, vk::kLControl, {"resetState"}},    {1, true, vk::kLControl, {"resetState"}},
      {0, false, vk::kRControl, {}},               {1, false, vk::kRControl, {}},
      {1, true, vk::kRControl, {}},                {1, false, vk::kSpace, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "typingState " << c.typingState << " fixed " << c.fixed << " vk "
                                      << c.key);
    log.clear();
    g().typingState = c.typingState;
    g().currentLayoutName = c.fixed ? u"Khoj" : u"Sulip Phonetic";
    keyboard().tap(c.key);
    Log resets;
    for (const std::string& entry : log) {
      if (entry == "resetSession" || entry == "resetState") resets.push_back(entry);
    }
    EXPECT_EQ(resets, c.expected);
  }
}

TEST_F(KeyboardHook, EnterReachesThePhoneticEngineWithItsWordUnlessCtrlOrWinIsHeld) {
  g().typingState = 1;
  keyboard().tap(vk::kReturn);
  EXPECT_EQ(log, (Log{"phoneticKeyDown 13", "phoneticKeyUp 13 flag 0"}));
  // The engine sees no key typed with Ctrl or Win: the hook ends the word.
  for (const std::uint32_t modifier : {vk::kRControl, vk::kLWin}) {
    log.clear();
    keyboard().press(modifier);
    keyboard().tap(vk::kReturn);
    keyboard().release(modifier);
    EXPECT_NE(std::find(log.begin(), log.end(), "resetSession"), log.end()) << "modifier " << modifier;
  }
}

TEST_F(KeyboardHook, NoResetOnTheSystemKeyFormOfEnter) {
  keyboard().press(vk::kLMenu);
  keyboard().tap(vk::kReturn);  // WM_SYSKEYDOWN with Alt held
  EXPECT_EQ(log, Log{});
}

TEST_F(KeyboardHook, LastLetterIsAnyLetterButPOnKeyDownsAndKeyUps) {
  for (std::uint32_t vk = 0; vk < 256; ++vk) {
    for (std::uintptr_t message : {kWmKeyDown, kWmKeyUp}) {
      g().shortcutState.keycode = -7;
      keyboardHookProc(platform::kHcAction, message, eventFor(vk));
      const bool letter = vk >= 'A' && vk <= 'Z' && vk != 'P';
      EXPECT_EQ(g().shortcutState.keycode, letter ? static_cast<std::int32_t>(vk) : -7) << vk;
    }
  }
}

TEST_F(KeyboardHook, LeftModifiersAreTrackedInBothLanguagesRightOnesNot) {
  for (std::int32_t state : {0, 1}) {
    g().typingState = state;
    keyboard().press(vk::kLControl);
    keyboard().press(vk::kLShift);
    EXPECT_EQ(g().shortcutState, (ShortcutStruct{1, 0, 1, 0}));
    keyboard().release(vk::kLShift);
    keyboard().release(vk::kLControl);
    keyboard().press(vk::kLMenu);  // WM_SYSKEYDOWN
    EXPECT_EQ(g().shortcutState, (ShortcutStruct{0, 1, 0, 0}));
    keyboard().release(vk::kLMenu);
    for (std::uint32_t vk : {vk::kRControl, vk::kRShift, vk::kControl, vk::kShift, vk::kMenu}) {
      keyboard().press(vk);
    }
    EXPECT_EQ(g().shortcutState, (ShortcutStruct{0, 0, 0, 0}));
    for (std::uint32_t vk : {vk::kRControl, vk::kRShift, vk::kControl, vk::kShift, vk::kMenu}) {
      keyboard().release(vk);
    }
  }
}

TEST_F(KeyboardHook, RightAltIsSwallowedAsAltGrInBanglaMode) {
  g().typingState = 1;
  EXPECT_FALSE(keyboard().press(vk::kRMenu));
  EXPECT_EQ(g().altGrHeld, 1);
  // Decided and cleared: text sent before the next key event is typed.
  EXPECT_EQ(hookHandled, 0);
  sendText(std::u16string_view(u"x"));
  EXPECT_EQ(desktop.application().text(), u"x");
  EXPECT_FALSE(keyboard().release(vk::kRMenu));
  EXPECT_EQ(g().altGrHeld, 0);
  EXPECT_EQ(log, Log{});  // never dispatched
  for (const auto& [message, vk] : received()) EXPECT_NE(vk, vk::kRMenu);
}

TEST_F(KeyboardHook, RightAltPassesUntrackedInEnglishMode) {
  EXPECT_TRUE(keyboard().press(vk::kRMenu));
  EXPECT_EQ(g().altGrHeld, 0);
  EXPECT_TRUE(keyboard().release(vk::kRMenu));
  EXPECT_EQ(received(), (Received{{kWmSysKeyDown, vk::kRMenu}, {kWmKeyUp, vk::kRMenu}}));
}

TEST_F(KeyboardHook, AltGrReleasedInEnglishModeDoesNotStayHeld) {
  g().typingState = 1;
  keyboard().press(vk::kRMenu);
  g().typingState = 0;  // switched while AltGr is held
  EXPECT_TRUE(keyboard().release(vk::kRMenu));
  EXPECT_EQ(g().altGrHeld, 0);
  keyboard().setKeyState(vk::kLControl, true, false);
  EXPECT_TRUE(isCtrlDown());
}

// The language switches (bar button, tray, tracker) while a key is held: its
// key-up goes where its key-down went.
TEST_F(KeyboardHook, AKeyUpFollowsItsKeyDownAcrossALanguageSwitch) {
  takenKeys = {'A'};
  const struct Case {
    const char* name;
    std::uint32_t vk;
    std::int32_t pressedIn;
    std::int32_t releasedIn;
    Received expected;
  } cases[] = {
      {"right Alt held from English into Bangla", vk::kRMenu, 0, 1,
       {{kWmSysKeyDown, vk::kRMenu}, {kWmKeyUp, vk::kRMenu}}},
      {"a letter held from English into Bangla", 'A', 0, 1, {{kWmKeyDown, 'A'}, {kWmKeyUp, 'A'}}},
      {"right Alt held from Bangla into English", vk::kRMenu, 1, 0, {{kWmKeyUp, vk::kRMenu}}},
      {"right Alt in Bangla throughout", vk::kRMenu, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.application().clearReceived();
    g().typingState = c.pressedIn;
    keyboard().press(c.vk);
    g().typingState = c.releasedIn;
    keyboard().release(c.vk);
    EXPECT_EQ(received(), c.expected);
    EXPECT_EQ(g().altGrHeld, 0);
    EXPECT_FALSE(g().keysPassedOn.test(c.vk));
  }

  // An auto-repeat swallowed after the switch keeps the key owed to the
  // application.
  desktop.application().clearReceived();
  g().typingState = 0;
  keyboard().press(vk::kRMenu);
  g().typingState = 1;
  EXPECT_FALSE(keyboard().press(vk::kRMenu));
  EXPECT_EQ(g().altGrHeld, 1);
  EXPECT_TRUE(keyboard().release(vk::kRMenu));
  EXPECT_EQ(g().altGrHeld, 0);
  EXPECT_EQ(received(), (Received{{kWmSysKeyDown, vk::kRMenu}, {kWmKeyUp, vk::kRMenu}}));

  // Pressed in Bangla, its auto-repeat typed again in English after a
  // switch, released once switched back: the application that saw the
  // repeat go down sees the release.
  g().typingState = 1;
  keyboard().press(vk::kRMenu);
  g().typingState = 0;
  keyboard().press(vk::kRMenu);
  g().typingState = 1;
  keyboard().release(vk::kRMenu);
  EXPECT_EQ(keyboard().keyState(vk::kRMenu) & platform::kKeyHeld, 0);
  EXPECT_EQ(g().altGrHeld, 0);
}

// Whatever keys are pressed, repeated and released, and however often the
// language switches meanwhile (by the hot key F10 or from the bar), every
// key the application saw go down comes up again once the keys are
// released, and no AltGr stays held for the engines. The sequences are
// random from fixed seeds, so a failure repeats.
TEST_F(KeyboardHook, EveryKeyDownTheApplicationSawIsReleasedAcrossSwitchesAndRepeats) {
  takenKeys = {'A'};
  onPhoneticKeyDown = [](std::int32_t vk) {
    if (vk == 'A') sendText(std::u16string_view(u"\u0986"));
  };
  const std::uint32_t keys[] = {vk::kRMenu, vk::kLMenu, vk::kLShift, vk::kLControl, 'A', 'B', 'P', vk::kReturn,
                                vk::kF10};
  constexpr int kSwitch = -1;
  for (const bool deferred : {false, true}) {
    keyboard().setDeferredInjection(deferred);
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      std::mt19937 random(seed);
      std::set<std::uint32_t> held;
      std::ostringstream steps;  // the sequence, for a failure's message
      g().typingState = static_cast<std::int32_t>(seed % 2);
      for (int step = 0; step < 30; ++step) {
        const int choice = static_cast<int>(random() % (std::size(keys) + 1)) - 1;
        if (choice == kSwitch) {
          steps << " switch";
          g().targets.switchLanguage(true);
          continue;
        }
        const std::uint32_t key = keys[choice];
        // A held key is repeated or released, as a coin decides.
        if (held.contains(key) && random() % 2 == 0) {
          steps << " up" << key;
          keyboard().release(key);
          held.erase(key);
        } else {
          steps << (held.contains(key) ? " repeat" : " down") << key;
          keyboard().press(key);
          held.insert(key);
        }
      }
      for (const std::uint32_t key : held) {
        steps << " up" << key;
        keyboard().release(key);
      }
      SCOPED_TRACE(::testing::Message() << (deferred ? "deferred" : "immediate") << " seed " << seed << ":"
                                        << steps.str());
      std::vector<std::uint32_t> stillDown;
      for (std::uint32_t vk = 0; vk < 256; ++vk) {
        if ((keyboard().keyState(vk) & platform::kKeyHeld) != 0) stillDown.push_back(vk);
      }
      ASSERT_EQ(stillDown, std::vector<std::uint32_t>{});
      ASSERT_EQ(g().altGrHeld, 0);
    }
  }
}

TEST_F(KeyboardHook, KeyPassedOnWhileAltGrIsHeldFollowsAnInjectedRelease) {
  g().typingState = 1;
  keyboard().press(vk::kRMenu);
  desktop.application().clearReceived();
  EXPECT_TRUE(keyboard().press(vk::kLShift));  // Shift: no release
  EXPECT_TRUE(keyboard().sendInputCalls().empty());
  // The engine leaves B: it is taken and typed again behind the release, so
  // the application sees them in this order however late injected keys come.
  EXPECT_FALSE(keyboard().press('B'));
  ASSERT_EQ(keyboard().sendInputCalls().size(), 1u);
  const std::vector<platform::KeyInput>& sent = keyboard().sendInputCalls()[0].inputs;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].vk, vk::kRMenu);
  // The right Alt key is an extended key; without the flag the left one
  // would be released.
  EXPECT_EQ(sent[0].flags, platform::kKeyeventfKeyUp | platform::kKeyeventfExtendedKey);
  EXPECT_EQ(sent[1].vk, 'B');
  EXPECT_EQ(sent[1].flags, 0u);
  EXPECT_EQ(received(), (Received{{kWmKeyDown, vk::kLShift}, {kWmKeyUp, vk::kRMenu}, {kWmKeyDown, 'B'}}));
  keyboard().release('B');  // key-ups release nothing
  EXPECT_EQ(keyboard().sendInputCalls().size(), 1u);
}

TEST_F(KeyboardHook, TakenKeyDownIsSwallowedWhileItsKeyUpPasses) {
  takenKeys = {'A'};
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed layout" : "phonetic layout");
    log.clear();
    desktop.application().clearReceived();
    g().typingState = 1;
    g().currentLayoutName = fixed ? u"Khoj" : u"Sulip Phonetic";
    EXPECT_FALSE(keyboard().press('A'));
    EXPECT_TRUE(keyboard().release('A'));
    EXPECT_EQ(received(), (Received{{kWmKeyUp, 'A'}}));
    EXPECT_EQ(log, fixed ? (Log{"fixedKey 65", "startFixedPrediction 65 flag 0"})
                         : (Log{"phoneticKeyDown 65", "phoneticKeyUp 65 flag 0"}));
    EXPECT_TRUE(keyboard().tap('C'));  // left to the application
  }
}

TEST_F(KeyboardHook, SystemKeyEventsAreDispatchedToo) {
  g().typingState = 1;
  takenKeys = {'A'};
  keyboard().press(vk::kLMenu);
  log.clear();
  EXPECT_FALSE(keyboard().press('A'));  // WM_SYSKEYDOWN
  EXPECT_TRUE(keyboard().release('A'));  // WM_SYSKEYUP
  EXPECT_EQ(log, (Log{"phoneticKeyDown 65", "phoneticKeyUp 65 flag 0"}));
  EXPECT_EQ(received().back(), std::make_pair(kWmSysKeyUp, std::uint32_t{'A'}));
}

TEST_F(KeyboardHook, EnglishModeDispatchesNothing) {
  takenKeys = {'A'};
  EXPECT_TRUE(keyboard().tap('A'));
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(desktop.application().text(), u"a");
}

TEST_F(KeyboardHook, NestedCallsForTheEnginesOwnOutputChangeNothing) {
  g().typingState = 1;
  takenKeys = {'K'};
  onPhoneticKeyDown = [&](std::int32_t) {
    // The engine types, which re-enters the hook for each injected event.
    sendBackspaces(1);
    sendText(std::string_view("\xE0\xA6\x95"));
  };
  desktop.application().setText(u"x");
  EXPECT_FALSE(keyboard().press('K'));
  EXPECT_EQ(desktop.application().text(), u"\u0995");
  EXPECT_EQ(log, Log{"phoneticKeyDown 75"});
  EXPECT_EQ(hookHandled, 0);
}

TEST_F(KeyboardHook, AThrowingEngineDoesNotBreakTheHook) {
  g().typingState = 1;
  int calls = 0;
  onPhoneticKeyDown = [&](std::int32_t vk) {
    ++calls;
    if (vk == 'A') throw std::runtime_error("engine failure");
    if (vk == 'B') throw 42;
  };
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(keyboard().press('A'));  // passed on
  EXPECT_TRUE(keyboard().press('B'));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("engine failure"), std::string::npos);
  EXPECT_EQ(hookHandled, 0);
  takenKeys = {'C'};
  EXPECT_FALSE(keyboard().press('C'));  // the hook still works
  EXPECT_EQ(calls, 3);
}

TEST_F(KeyboardHook, AKeyTakenBeforeTheErrorStaysSwallowed) {
  g().typingState = 1;
  g().targets.phoneticKeyDown = [](std::int32_t, std::uint8_t* handled) {
    *handled = 1;
    throw std::runtime_error("after typing");
  };
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(keyboard().press('A'));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(hookHandled, 0);
}

TEST_F(KeyboardHook, WorksWithoutABar) {
  g().targets.switchLanguage = nullptr;
  g().targets.showLayoutName = nullptr;
  EXPECT_FALSE(keyboard().tap(vk::kF10));
  EXPECT_EQ(g().typingState, 0);
}

// The dispatcher on its own.
TEST_F(KeyboardHook, KeyEventForwardsByLayoutAndKeepsTheFlagOnKeyUps) {
  std::uint8_t flag = 7;
  useFixedLayout();
  keyEvent.phoneticKeyDown('A', &flag);
  keyEvent.phoneticKeyUp('A', 1);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(log, Log{});

  takenKeys = {'A'};
  keyEvent.fixedKeyDown('A', &flag);
  EXPECT_EQ(flag, 1);
  g().currentLayoutName = u"Sulip Phonetic";
  keyEvent.fixedKeyDown('B', &flag);  // forwards whatever layout is in force
  EXPECT_EQ(flag, 0);
  flag = 1;
  keyEvent.phoneticKeyUp('A', flag);  // the engine clears its copy only
  keyEvent.fixedKeyUp('A', flag);
  EXPECT_EQ(flag, 1);
  keyEvent.phoneticKeyDown('A', &flag);
  EXPECT_EQ(log, (Log{"fixedKey 65", "fixedKey 66", "phoneticKeyUp 65 flag 1", "startFixedPrediction 65 flag 1",
                      "phoneticKeyDown 65"}));
}

}  // namespace
}  // namespace sulip::testing
