/*
 * Drives the installed keyboard hook through the simulated keyboard to check its shortcuts. Ctrl
 * with a top-row digit picks a typing encoding, a Ctrl combination with a letter picks a layout
 * from layoutProcessor.layoutsByShortcut, and left Ctrl+Alt+P returns to the phonetic layout. The
 * CoreFixture fakes record every engine and bar call in log, and received() shows what reached the
 * focused application. A press or tap that returns false means the hook swallowed the key. Turning
 * a setting off, a failed load or a settings store that refuses writes must each leave the layout
 * or encoding in force and the hook working.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/RegistrySettings.h"
#include "layouts/EncodingProcessor.h"
#include "platform/Registry.h"

namespace sulip::testing {
namespace {

using platform::kWmKeyDown;
using platform::kWmKeyUp;
using Log = std::vector<std::string>;
using Received = std::vector<std::pair<std::uintptr_t, std::uint32_t>>;

class Shortcuts : public CoreFixture {
 protected:
  // Reads a value back from the settings key in the simulated registry, to show that a selection
  // was saved and not only held in memory.
  std::u16string storedText(std::u16string_view name) {
    return desktop.registry()
        .open(RegistrySettings::kSettingsKey, platform::RegistryAccess::ReadOnly)
        ->readString(name);
  }

  // Ctrl (left unless told) held around a tap of `key`; true when the
  // key-down reached the application.
  bool ctrlTap(std::uint32_t key, std::uint32_t ctrl = vk::kLControl) {
    keyboard().press(ctrl);
    // Cleared after the Ctrl press, so received() holds only the tapped key's messages and the
    // Ctrl release.
    desktop.application().clearReceived();
    const bool passed = keyboard().tap(key);
    keyboard().release(ctrl);
    return passed;
  }

  // The three output fields an encoding shortcut changes, compared as one value. operator<< makes
  // gtest failures readable.
  struct Output {
    std::u16string name;
    bool unicode;
    bool scriptClasses;
    friend bool operator==(const Output&, const Output&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Output& o) {
      return out << toUtf8(o.name) << " unicode " << o.unicode << " classes " << o.scriptClasses;
    }
  };
  Output output() {
    return {g().typingEncodingName, g().unicodeOutput, g().currentLayout.scriptClassesActive};
  }
};

TEST_F(Shortcuts, CtrlDigitsSwitchTheTypingEncodingAndAreSwallowed) {
  // Key classes start on. Selecting Sulip turns them off, and Ctrl+1 turns them back on along with
  // Unicode output without calling selectTypingEncoding at all.
  g().currentLayout.scriptClassesActive = true;
  const struct {
    std::uint32_t key;
    std::uint32_t ctrl;
    Output expected;
    Log calls;
  } steps[] = {
      {'2', vk::kLControl, {u"Sulip", false, false}, {"selectTypingEncoding Sulip"}},
      // Not installed: the output stays as it was.
      {'3', vk::kRControl, {u"Sulip", false, false}, {"selectTypingEncoding ANSI"}},
      {'1', vk::kRControl, {u"Unicode", true, true}, {}},
  };
  // In each step the digit's key-down and key-up are both swallowed and nothing reaches the
  // application, whichever Ctrl key is held.
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "key " << char(step.key));
    keyboard().press(step.ctrl);
    // Set by hand so the test can see the digit's key-down clear it to 0.
    g().shortcutState.ctrl = 1;
    log.clear();
    desktop.application().clearReceived();
    EXPECT_FALSE(keyboard().press(step.key));
    EXPECT_EQ(g().shortcutState.ctrl, 0);
    EXPECT_FALSE(keyboard().release(step.key));
    EXPECT_EQ(received(), Received{});
    keyboard().release(step.ctrl);
    EXPECT_EQ(output(), step.expected);
    EXPECT_EQ(log, step.calls);
  }
}

TEST_F(Shortcuts, AnEncodingThatFailsToLoadLeavesTheOutputInForce) {
  // The real processor: "Sulip" loads, "ANSI" is registered but its file is
  // gone, so its load fails after the look-up.
  EncodingProcessor& encodings = g().encodingProcessor;
  // Sulip points at the encoding file in the source tree. ANSI points at a path in the registry
  // folder that is never created.
  encodings.typingEncodings[u"Sulip"] =
      (std::filesystem::path(SULIP_SOURCE_DIR) / "data" / "encodings" / "Sulip.enc").u16string();
  encodings.typingEncodings[u"ANSI"] = (desktop.registry().folder() / "gone.enc").u16string();
  // Replaces the fixture's fake with the real processor call, which reads and writes g through
  // encodingGlobals().
  g().targets.selectTypingEncoding = [this](const std::u16string& name) {
    return g().encodingProcessor.selectTypingEncoding(g().encodingGlobals(), name);
  };

  // From Unicode, with a layout whose key classes are off.
  g().currentLayout.scriptClassesActive = false;
  // From Unicode, the failed ANSI load still swallows the key but changes no output field.
  EXPECT_FALSE(ctrlTap('3'));
  EXPECT_EQ(output(), (Output{u"Unicode", true, false}));

  EXPECT_FALSE(ctrlTap('2'));
  ASSERT_EQ(output(), (Output{u"Sulip", false, false}));
  // Keeps the loaded Sulip map so the failed ANSI load can be shown not to replace it.
  const auto published = g().currentTypingEncoding.cMap;
  EXPECT_FALSE(ctrlTap('3'));
  EXPECT_EQ(output(), (Output{u"Sulip", false, false}));
  EXPECT_EQ(g().currentTypingEncoding.cMap, published);
}

TEST_F(Shortcuts, CtrlDigitsAreOrdinaryKeysWithTheSettingOff) {
  // With encodingShortcuts off, each digit's key-down and key-up reach the application, followed
  // by the left Ctrl release.
  g().settings.encodingShortcuts = false;
  for (std::uint32_t key : {'1', '2', '3'}) {
    EXPECT_TRUE(ctrlTap(key));
    EXPECT_EQ(received(), (Received{{kWmKeyDown, key}, {kWmKeyUp, key}, {kWmKeyUp, vk::kLControl}}));
  }
  EXPECT_EQ(log, (Log{"resetSession", "resetSession", "resetSession"}));  // the left Ctrl presses
  EXPECT_EQ(output(), (Output{u"Unicode", true, false}));
}

TEST_F(Shortcuts, NoEncodingShortcutWithAltGrNumpadDigitsOrTheSystemForm) {
  g().altGrHeld = 1;  // AltGr is no Ctrl
  ctrlTap('2');  // no shortcut: the key is typed again behind the AltGr release
  const Received sent = received();
  // Checks only that the digit's key-down arrived among the messages sent around the retype.
  EXPECT_NE(std::find(sent.begin(), sent.end(), Received::value_type{kWmKeyDown, '2'}), sent.end());
  g().altGrHeld = 0;
  // Keypad digits are not shortcut keys, so this one passes through.
  EXPECT_TRUE(ctrlTap(0x62));  // numeric keypad 2
  // Ctrl is marked as down in the key state without a hook event. The digit then arrives as system
  // key messages, which are also passed on.
  keyboard().setKeyState(vk::kLControl, true, false);
  platform::KeyboardEvent event;
  event.vkCode = '2';
  EXPECT_TRUE(keyboard().deliver(platform::kWmSysKeyDown, event));
  EXPECT_TRUE(keyboard().deliver(platform::kWmSysKeyUp, event));
  EXPECT_EQ(output(), (Output{u"Unicode", true, false}));
  // No step may have tried to select an encoding.
  for (const std::string& entry : log) EXPECT_EQ(entry.find("selectTypingEncoding"), std::string::npos);
}

TEST_F(Shortcuts, LayoutOfTheLastLetterIsSelectedWhenLeftShiftIsReleased) {
  // The entry keyed {1, 0, 1, 'K'} is the Ctrl+Shift+K combination driven below.
  g().layoutProcessor.layoutsByShortcut[{1, 0, 1, 'K'}] = u"Khoj";
  g().typingState = 1;
  keyboard().tap('K');
  keyboard().tap('P');  // P never becomes the last letter
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLShift);
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  log.clear();
  // The selection happens on the Left Shift release, and that release is not swallowed.
  EXPECT_TRUE(keyboard().release(vk::kLShift));  // goes on
  // Selected, then the event itself goes to the engine of the new layout.
  EXPECT_EQ(log, (Log{"selectLayout Khoj", "startFixedPrediction 160 flag 0"}));
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  EXPECT_EQ(g().settings.lastKeyboardLayout, u"Khoj");
  // Both the chosen layout and its script are written under the settings key.
  EXPECT_EQ(storedText(u"lastKeyboardLayout"), u"Khoj");
  EXPECT_EQ(storedText(u"lastKeyboardScript"), u"Traditional");
  // Khoj is a fixed layout, so fixedLayoutActive turns on. The shortcut state is cleared and the
  // typing state is kept.
  EXPECT_TRUE(g().fixedLayoutActive);
  EXPECT_EQ(g().shortcutState, (ShortcutStruct{0, 0, 0, 0}));
  EXPECT_EQ(g().typingState, 1);
  // A key pressed with Ctrl held still reaches the application.
  EXPECT_TRUE(keyboard().tap('J'));
  keyboard().release(vk::kLControl);
}

TEST_F(Shortcuts, LayoutWithCtrlAndAltIsSelectedByTheLetterTypedWithThem) {
  // The Ctrl+Alt combination fires on the letter's own key-down, and the letter still reaches the
  // application.
  g().layoutProcessor.layoutsByShortcut[{1, 1, 0, 'K'}] = u"Khoj";
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLMenu);
  EXPECT_TRUE(keyboard().tap('K'));
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  // resetSession comes from the left Ctrl press reaching the phonetic engine, before the
  // selection.
  EXPECT_EQ(log, (Log{"resetSession", "selectLayout Khoj"}));
}

TEST_F(Shortcuts, CombinationsWithoutCtrlOrWithCtrlAloneNeverMatch) {
  // Entries without Ctrl, or with Ctrl and no other modifier, are never matched, even when they
  // name the letter that was typed.
  auto& byShortcut = g().layoutProcessor.layoutsByShortcut;
  byShortcut[{1, 0, 0, 'K'}] = u"Ctrl alone";
  byShortcut[{0, 1, 1, 'K'}] = u"Alt and Shift";
  byShortcut[{0, 0, 1, 'K'}] = u"Shift alone";
  keyboard().press(vk::kLControl);
  keyboard().tap('K');
  keyboard().release(vk::kLControl);
  keyboard().press(vk::kLMenu);
  keyboard().press(vk::kLShift);
  keyboard().tap('K');
  keyboard().release(vk::kLShift);
  keyboard().release(vk::kLMenu);
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  for (const std::string& entry : log) EXPECT_EQ(entry.find("selectLayout"), std::string::npos);
}

TEST_F(Shortcuts, OnlyALetterSeenByTheHookSelectsALayout) {
  auto& byShortcut = g().layoutProcessor.layoutsByShortcut;
  // Entries keyed to letter 0 would match if an empty letter slot counted. Only a letter the hook
  // saw as a key-down can complete a combination.
  byShortcut[{1, 0, 1, 0}] = u"Key zero";
  byShortcut[{1, 1, 0, 0}] = u"Key zero with Alt";
  byShortcut[{1, 0, 1, 'K'}] = u"Khoj";
  // No letter yet.
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLShift);
  keyboard().release(vk::kLShift);
  keyboard().press(vk::kLMenu);
  keyboard().release(vk::kLMenu);
  keyboard().release(vk::kLControl);
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  // A selection clears the letter; Ctrl still held, its repeated key-down
  // and another Shift press select nothing further.
  keyboard().tap('K');
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLShift);
  keyboard().release(vk::kLShift);
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  // A repeated Ctrl key-down and another Shift press find no letter left, because the earlier
  // selection cleared it.
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLShift);
  keyboard().release(vk::kLShift);
  keyboard().release(vk::kLControl);
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  Log selections;
  for (const std::string& entry : log) {
    if (entry.starts_with("selectLayout")) selections.push_back(entry);
  }
  EXPECT_EQ(selections, Log{"selectLayout Khoj"});
}

TEST_F(Shortcuts, AFailedLoadKeepsTheLayoutInForce) {
  g().layoutProcessor.layoutsByShortcut[{1, 0, 1, 'K'}] = u"Broken";
  g().settings.lastKeyboardLayout = u"Old";
  // Makes the fake selectLayout return false and leave currentLayoutName unchanged.
  layoutLoads = false;
  keyboard().tap('K');
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLShift);
  keyboard().release(vk::kLShift);
  keyboard().release(vk::kLControl);
  // Nothing follows a layout that is not in force: no saved name, no
  // enabled submenus, nothing written.
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  EXPECT_EQ(g().settings.lastKeyboardLayout, u"Old");
  // The stored value stays empty because the failed load wrote nothing.
  EXPECT_EQ(storedText(u"lastKeyboardLayout"), u"");
  EXPECT_FALSE(g().fixedLayoutActive);
  // The shortcut state is cleared even after a failed selection.
  EXPECT_EQ(g().shortcutState, (ShortcutStruct{0, 0, 0, 0}));
}

TEST_F(Shortcuts, LeftCtrlAltPSwitchesToThePhoneticLayoutInEnglishToo) {
  useFixedLayout();
  g().settings.lastKeyboardLayout = u"Khoj";
  // K is tapped first to set the last letter. The phonetic shortcut keeps it, so shortcutState
  // ends as {0, 0, 0, 'K'}.
  keyboard().tap('K');
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLMenu);
  log.clear();
  desktop.application().clearReceived();
  // The P key-down is swallowed while left Ctrl and Alt are held.
  EXPECT_FALSE(keyboard().press('P'));
  EXPECT_EQ(log, Log{"caption Sulip Phonetic"});  // no engine reset, no language switch
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  EXPECT_EQ(g().settings.lastKeyboardLayout, u"Sulip Phonetic");
  EXPECT_EQ(storedText(u"lastKeyboardLayout"), u"Sulip Phonetic");
  EXPECT_FALSE(g().fixedLayoutActive);
  EXPECT_EQ(g().shortcutState, (ShortcutStruct{0, 0, 0, 'K'}));
  EXPECT_EQ(g().typingState, 0);
  // hookHandled is back at 0 once the shortcut is done, so later text output is not held back.
  EXPECT_EQ(hookHandled, 0);
  EXPECT_EQ(received(), Received{});
}

TEST_F(Shortcuts, ThePhoneticLayoutShortcutFiresOnEveryKindOfMessage) {
  // The Ctrl and Alt marks are set directly in shortcutState so that P can arrive as each of the
  // four message kinds. Each time it is swallowed and the phonetic layout is back in force.
  for (std::uintptr_t message : {kWmKeyDown, kWmKeyUp, platform::kWmSysKeyDown, platform::kWmSysKeyUp}) {
    SCOPED_TRACE(message);
    // Set again on every pass so that each message kind has to switch away from a fixed layout.
    useFixedLayout();
    g().shortcutState = {1, 1, 0, 'K'};
    platform::KeyboardEvent event;
    event.vkCode = 'P';
    EXPECT_FALSE(keyboard().deliver(message, event));
    EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  }
}

TEST_F(Shortcuts, NoLayoutShortcutsWithTheSettingOff) {
  // Both Ctrl+Alt+K and Ctrl+Alt+P pass through. The only log entry is the fixed engine's reset
  // from the Ctrl press.
  g().settings.layoutShortcuts = false;
  g().layoutProcessor.layoutsByShortcut[{1, 1, 0, 'K'}] = u"Khoj";
  useFixedLayout();
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLMenu);
  EXPECT_TRUE(keyboard().tap('K'));
  EXPECT_TRUE(keyboard().tap('P'));
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  EXPECT_EQ(log, Log{"resetState"});  // the left Ctrl press
}

TEST_F(Shortcuts, ASettingsStoreThatCannotBeWrittenDoesNotBreakTheHook) {
  // When saving lastKeyboardLayout fails, the hook reports it on stderr, still swallows P and
  // clears hookHandled. The next ordinary key then gets through.
  desktop.registry().denyWrites(true);
  keyboard().press(vk::kLControl);
  keyboard().press(vk::kLMenu);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(keyboard().press('P'));  // the shortcut had taken the key
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("lastKeyboardLayout"), std::string::npos);
  EXPECT_EQ(hookHandled, 0);
  keyboard().release('P');
  keyboard().release(vk::kLMenu);
  keyboard().release(vk::kLControl);
  EXPECT_TRUE(keyboard().tap('A'));
}

}  // namespace
}  // namespace sulip::testing
