// The on-screen keyboard's captions, Shift latch and Caps flag, and what
// each key types into the focused application.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ToolWindowFixture.h"
#include "core/base/TextConversions.h"
#include "platform/VirtualKeys.h"
#include "toolkit/Controls.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/OnScreenKeyboardKeys.h"

namespace sulip {
namespace {

using testing::ToolWindowFixture;

std::size_t keyIndex(std::u16string_view name) {
  for (std::size_t i = 0; i < kEnglishKeys.size(); ++i) {
    if (kEnglishKeys[i].name == name) return i;
  }
  ADD_FAILURE() << "no key " << std::string(name.begin(), name.end());
  return 0;
}

class OnScreenKeyboardTest : public ToolWindowFixture {
 protected:
  // Clicks the English key of this name with its current caption.
  void click(std::u16string_view name) { typing->characterKey(typing->caption(keyIndex(name))); }

  // The virtual keys that reached the application as key-downs.
  std::vector<std::uint32_t> keyDowns() {
    std::vector<std::uint32_t> out;
    for (const auto& r : desktop.application().received()) {
      if ((r.message == 0x100 || r.message == 0x104) && r.event.vkCode != 0xE7) out.push_back(r.event.vkCode);
    }
    return out;
  }

  std::optional<OnScreenKeyboardTyping> typing{std::in_place};
};

TEST_F(OnScreenKeyboardTest, TheEnglishKeysAreTheLayoutFilesKeysOnce) {
  std::set<std::u16string_view> names;
  for (const EnglishKey& key : kEnglishKeys) names.insert(key.name);
  EXPECT_EQ(names.size(), 47u);
  for (const auto* name : {u"KBKey_0", u"KBKey_9", u"KBKey_A", u"KBKey_Z", u"KBKey_SEMICOLON", u"KBKey_SLASH",
                           u"KBKey_TILDE", u"KBKey_LBRACKET", u"KBKey_BACKSLASH", u"KBKey_RBRACKET",
                           u"KBKey_APOSTROPHE", u"KBKey_MINUS", u"KBKey_PLUS", u"KBKey_PERIOD", u"KBKey_COMMA"}) {
    EXPECT_TRUE(names.contains(name));
  }
}

// Every key's two captions, and what a click on it types in each state.
TEST_F(OnScreenKeyboardTest, EachKeyTypesItsCaption) {
  struct Case {
    const char16_t* name;
    const char16_t* unshifted;
    const char16_t* shifted;
    const char16_t* typedShifted;
  };
  const Case cases[] = {
      {u"KBKey_A", u"a", u"A", u"A"},           {u"KBKey_Z", u"z", u"Z", u"Z"},
      {u"KBKey_0", u"0", u")", u")"},           {u"KBKey_1", u"1", u"!", u"!"},
      {u"KBKey_2", u"2", u"@", u"@"},           {u"KBKey_6", u"6", u"^", u"^"},
      {u"KBKey_7", u"7", u"&", u"&"},          {u"KBKey_9", u"9", u"(", u"("},
      {u"KBKey_MINUS", u"-", u"_", u"_"},       {u"KBKey_PLUS", u"=", u"+", u"+"},
      {u"KBKey_LBRACKET", u"[", u"{", u"{"},    {u"KBKey_RBRACKET", u"]", u"}", u"}"},
      {u"KBKey_BACKSLASH", u"\\", u"|", u"|"},  {u"KBKey_SEMICOLON", u";", u":", u":"},
      {u"KBKey_APOSTROPHE", u"'", u"\"", u"\""}, {u"KBKey_TILDE", u"`", u"~", u"~"},
      {u"KBKey_COMMA", u",", u"<", u"<"},       {u"KBKey_PERIOD", u".", u">", u">"},
      {u"KBKey_SLASH", u"/", u"?", u"?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.name));
    const EnglishKey& key = kEnglishKeys[keyIndex(c.name)];
    EXPECT_EQ(key.unshifted, c.unshifted);
    EXPECT_EQ(key.shifted, c.shifted);

    desktop.application().setText(u"");
    click(c.name);
    EXPECT_EQ(text(), c.unshifted);
    typing->shiftKey();
    click(c.name);
    std::u16string both = c.unshifted;
    both.append(c.typedShifted);
    EXPECT_EQ(text(), both);
  }
}

// Shift and Caps: what the keys show and what the next key types, from a
// system Caps Lock that was off when the window opened.
TEST_F(OnScreenKeyboardTest, ShiftLatchAndCapsCombinations) {
  enum Step { shift, caps, letter };
  struct Case {
    std::string what;
    std::vector<Step> steps;
    std::u16string typed;  // by the letter steps, key K
    bool shiftedCaptions, shiftLatched, capsLocked;
  };
  const Case cases[] = {
      {"a letter", {letter}, u"k", false, false, false},
      {"Shift types one capital and releases", {shift, letter, letter}, u"Kk", false, false, false},
      {"Shift twice types nothing and shows lower case", {shift, shift}, u"", false, false, false},
      {"Caps keeps capitals", {caps, letter, letter}, u"KK", true, false, true},
      {"Caps, Shift, letter: the latch stays while Caps is on", {caps, shift, letter, letter}, u"KK", true, true,
       true},
      {"Caps, Shift, Shift: lower case although Caps is on", {caps, shift, shift, letter}, u"k", false, false, true},
      {"Caps, Shift, Shift, Caps: still lower case, Caps off", {caps, shift, shift, caps, letter}, u"k", false,
       false, false},
      {"Shift, Caps: shifted, both set", {shift, caps, letter}, u"K", true, true, true},
      {"Shift, Caps, Caps: unshifted though the latch is set", {shift, caps, caps}, u"", false, true, false},
      {"Shift, Caps, Caps, letter: lower case typed, the latch released", {shift, caps, caps, letter, letter},
       u"kk", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop.application().setText(u"");
    typing.emplace();
    for (Step step : c.steps) {
      if (step == shift) typing->shiftKey();
      if (step == caps) typing->capsKey();
      if (step == letter) click(u"KBKey_K");
    }
    EXPECT_EQ(text(), c.typed);
    EXPECT_EQ(typing->shiftedCaptions(), c.shiftedCaptions);
    EXPECT_EQ(typing->caption(keyIndex(u"KBKey_1")), c.shiftedCaptions ? u"!" : u"1");
    EXPECT_EQ(typing->shiftLatched(), c.shiftLatched);
    EXPECT_EQ(typing->capsLocked(), c.capsLocked);
    // The Caps key switched the system's Caps Lock along with its own flag.
    EXPECT_EQ((desktop.keyboard().keyState(vk::kCapital) & platform::kKeyToggled) != 0, c.capsLocked);
    desktop.keyboard().setKeyState(vk::kCapital, false, false);
  }
}

TEST_F(OnScreenKeyboardTest, CapsStartsAsTheSystemsCapsLock) {
  desktop.keyboard().setKeyState(vk::kCapital, false, true);
  typing.emplace();
  EXPECT_TRUE(typing->capsLocked());
  EXPECT_EQ(typing->caption(keyIndex(u"KBKey_A")), u"A");
  click(u"KBKey_A");
  EXPECT_EQ(text(), u"A");

  // The first Caps click switches both off together.
  typing->capsKey();
  EXPECT_FALSE(typing->capsLocked());
  EXPECT_EQ(desktop.keyboard().keyState(vk::kCapital) & platform::kKeyToggled, 0);
  EXPECT_EQ(typing->caption(keyIndex(u"KBKey_A")), u"a");
}

TEST_F(OnScreenKeyboardTest, FunctionKeysGoOutAsKeyPresses) {
  desktop.application().setText(u"ab");
  typing->functionKey(static_cast<std::uint16_t>(vk::kTab));
  typing->functionKey(static_cast<std::uint16_t>(vk::kSpace));
  typing->functionKey(static_cast<std::uint16_t>(vk::kReturn));
  EXPECT_EQ(keyDowns(), (std::vector<std::uint32_t>{vk::kTab, vk::kSpace, vk::kReturn}));
  EXPECT_EQ(text(), u"ab\t \r");
}

TEST_F(OnScreenKeyboardTest, BackspaceErasesOnThePressThenRepeatsWhileHeld) {
  desktop.application().setText(u"abcdef");
  typing->backspacePressed();
  EXPECT_EQ(text(), u"abcde") << "one Backspace on the press itself";
  EXPECT_TRUE(typing->backspaceRepeating());
  EXPECT_EQ(typing->backspaceInterval(), kBackspaceRepeatDelay) << "the first repeat waits longer";

  typing->backspaceTick();
  EXPECT_EQ(text(), u"abcd");
  EXPECT_EQ(typing->backspaceInterval(), kBackspaceRepeatInterval);
  EXPECT_LT(kBackspaceRepeatInterval, kBackspaceRepeatDelay);
  typing->backspaceTick();
  EXPECT_EQ(text(), u"abc");

  typing->backspaceReleased();
  EXPECT_FALSE(typing->backspaceRepeating());
  typing->backspaceTick();  // a tick already queued when the key came up
  EXPECT_EQ(text(), u"abc");

  // A second hold starts with the delay again.
  typing->backspacePressed();
  EXPECT_EQ(text(), u"ab");
  EXPECT_EQ(typing->backspaceInterval(), kBackspaceRepeatDelay);
}

// The twenty fixed texts of the Bangla page, written out by hand.
TEST_F(OnScreenKeyboardTest, BanglaMultiCharacterKeys) {
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"sBitBtn77", u"\u09CD\u09AF"},          {u"sBitBtn78", u"\u09CD\u09B0"},
      {u"sBitBtn79", u"\u09CD\u09AE"},          {u"sBitBtn80", u"\u09CD\u09AC"},
      {u"sBitBtn81", u"\u09CD\u09B2"},          {u"sBitBtn82", u"\u09CD\u09A8"},
      {u"sBitBtn83", u"\u09B0\u09CD"},          {u"sBitBtn84", u"\u2018"},
      {u"sBitBtn85", u"\u2019"},                {u"sBitBtn87", u"\u09B0\u200D\u09CD\u09AF"},
      {u"sBitBtn88", u"\u099C\u09CD\u099E"},    {u"sBitBtn89", u"\u0995\u09CD\u09B7"},
      {u"sBitBtn90", u"\u0995\u09CD\u09B0"},    {u"sBitBtn91", u"\u099E\u09CD\u099C"},
      {u"sBitBtn92", u"\u09A3\u09CD\u09A1"},    {u"sBitBtn93", u"\u09B9\u09CD\u09AE"},
      {u"sBitBtn94", u"\u09B7\u09CD\u09A3"},    {u"sBitBtn95", u"\u0999\u09CD\u0995"},
      {u"sBitBtn96", u"\u0999\u09CD\u0997"},    {u"sBitBtn101", u"\u09B2\u09CD\u09B2"},
  };
  ASSERT_EQ(banglaTextKeys().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const BanglaKey& key = banglaTextKeys()[i];
    EXPECT_EQ(key.name, expected[i].first);
    EXPECT_EQ(key.text, expected[i].second);
    // Typed whole, in order, in one injection, whatever the engines would do.
    desktop.application().setText(u"");
    desktop.keyboard().clearSendInputCalls();
    typing->typeText(key.text);
    EXPECT_EQ(text(), expected[i].second);
    ASSERT_EQ(desktop.keyboard().sendInputCalls().size(), 1u);
    EXPECT_EQ(desktop.keyboard().sendInputCalls()[0].inputs.size(), 2 * expected[i].second.size());
  }
}

TEST_F(OnScreenKeyboardTest, BanglaCharacterKeysTypeOneCharacterEach) {
  std::set<std::u16string_view> texts;
  std::set<std::u16string_view> names;
  for (const BanglaKey& key : banglaTextKeys()) names.insert(key.name);
  for (const BanglaKey& key : banglaCharacterKeys()) {
    ASSERT_TRUE(key.single());
    // The Bangla block, and the danda that Bangla shares with Devanagari.
    EXPECT_TRUE((key.text[0] >= 0x0980 && key.text[0] <= 0x09FF) || key.text[0] == 0x0964)
        << "U+" << std::hex << int(key.text[0]);
    EXPECT_TRUE(texts.insert(key.text).second) << "twice: U+" << std::hex << int(key.text[0]);
    EXPECT_TRUE(names.insert(key.name).second);
  }
  // The nukta letters are the single code points, never consonant + nukta.
  for (const char16_t* letter : {u"\u09DC", u"\u09DD", u"\u09DF"}) EXPECT_TRUE(texts.contains(letter));
  EXPECT_FALSE(names.contains(u"sBitBtn98")) << "the Bangla page's Backspace";
}

// The engines' open word ends before the keyboard types, so their later
// Backspaces never reach the keyboard's text.
TEST_F(OnScreenKeyboardTest, TypingEndsTheEnginesOpenWordFirst) {
  std::vector<std::string> log;
  g().targets.resetSession = [&] { log.push_back("resetSession"); };
  g().targets.resetFixedState = [&] { log.push_back("resetFixedState"); };
  g().fixedLayoutProcessor.typedHistory = std::u16string(u"\u09CD");
  const std::vector<std::string> ended = {"resetSession", "resetFixedState"};

  typing->typeText(u"\u0995");
  EXPECT_EQ(log, ended);
  EXPECT_EQ(g().fixedLayoutProcessor.typedHistory, u"");
  log.clear();
  click(u"KBKey_A");
  EXPECT_EQ(log, ended);
  log.clear();
  typing->functionKey(static_cast<std::uint16_t>(vk::kSpace));
  EXPECT_EQ(log, ended);
  log.clear();
  typing->backspacePressed();
  typing->backspaceTick();
  EXPECT_EQ(log.size(), 4u);
  log.clear();
  typing->shiftKey();
  typing->capsKey();
  EXPECT_TRUE(log.empty()) << "Shift and Caps type nothing";
}

// End to end with the real fixed-layout processor and the Unijoy layout of
// the default data: the hasanta typed on the keyboard, a letter from the
// on-screen keyboard, then a vowel sign that the layout joins with a
// hasanta before it into a vowel letter.
TEST_F(OnScreenKeyboardTest, FixedLayoutSequenceNeverErasesTheKeyboardsText) {
  if (!copyDefaultData("Keyboard Layouts/unijoy.skbl")) GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
  loadLayout("unijoy.skbl");
  ASSERT_EQ(g().currentLayoutName, u"Unijoy");
  g().typingState = 1;
  installKeyboardHook();

  desktop.keyboard().tap('G');
  desktop.keyboard().tap('F');
  ASSERT_EQ(text(), u"\u0986") << "hasanta + aa sign is the letter aa";

  desktop.application().setText(u"");
  desktop.keyboard().tap('G');
  ASSERT_EQ(text(), u"\u09CD");
  typing->typeText(u"\u0995");
  desktop.keyboard().tap('F');
  EXPECT_EQ(text(), u"\u09CD\u0995\u09BE");
}

// The same with the phonetic session: "k" typed on the keyboard, a letter
// from the on-screen keyboard, then "h", which would turn the open word's
// ka into kha by erasing the character before the caret.
TEST_F(OnScreenKeyboardTest, PhoneticWordNeverErasesTheKeyboardsText) {
  g().typingState = 1;
  installKeyboardHook();
  desktop.keyboard().tap('K');
  desktop.keyboard().tap('H');
  ASSERT_EQ(text(), u"\u0996") << "kh is kha";

  desktop.application().setText(u"");
  desktop.keyboard().tap('K');
  ASSERT_EQ(text(), u"\u0995");
  typing->typeText(u"\u0964");  // the danda
  desktop.keyboard().tap('H');
  EXPECT_EQ(text(), u"\u0995\u0964\u09B9");
}

// The window: its buttons drive the same keys.
class OnScreenKeyboardWindow : public ToolWindowFixture {
 protected:
  OnScreenKeyboardWindow() {
    openOnScreenKeyboard();
    w = _wndSulipOnScreenKeyaboard;
  }
  toolkit::Button& button(std::string_view name) { return *w->findAs<toolkit::Button>(name); }
  void press(toolkit::Button& b) { b.mouseDown(toolkit::MouseButton::left, 0, 1, 1); }
  void release(toolkit::Button& b) { b.mouseUp(toolkit::MouseButton::left, 0, 1, 1); }
  // Lets the clock run and the loop fire the timers that came due.
  void wait(std::uint64_t milliseconds) {
    desktop.clock().advance(milliseconds);
    application.processMessages();
  }

  TwndSulipOnScreenKeyaboard* w = nullptr;
};

TEST_F(OnScreenKeyboardWindow, OpensOnceOnTheEnglishPageNeverActivatedAndTopmost) {
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(w->scPageViewer3->pageIndex(), 0);
  EXPECT_TRUE(w->hasExStyle(platform::ws_ex::kAppWindow | platform::ws_ex::kNoActivate | platform::ws_ex::kTopmost));
  ASSERT_FALSE(w->windowPosCalls().empty());
  EXPECT_EQ(w->windowPosCalls().back().insertAfter, platform::swp::kTopmost);
  openOnScreenKeyboard();
  EXPECT_EQ(_wndSulipOnScreenKeyaboard, w);

  // Activated nevertheless, it goes back to the top of the topmost band.
  const std::size_t calls = w->windowPosCalls().size();
  w->activated();
  EXPECT_EQ(w->windowPosCalls().size(), calls + 1);
}

TEST_F(OnScreenKeyboardWindow, AnyoneElsesPlacingPutsItBackOnTop) {
  namespace swp = platform::swp;
  struct Case {
    unsigned flags;
    bool backOnTop;
  };
  const Case cases[] = {
      {swp::kNoSize | swp::kNoMove | swp::kNoActivate, false},  // its own keepOnTop
      {swp::kNoSize | swp::kNoMove | swp::kNoActivate | swp::kNoZOrder | 0x1800, false},
      {swp::kNoSize | swp::kNoMove, true},  // another window's z-order change
      {swp::kNoSize | swp::kNoActivate, true},  // moved
      {swp::kNoMove | swp::kNoActivate, true},  // sized
      {0, true},
      {swp::kNoZOrder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const std::size_t calls = w->windowPosCalls().size();
    w->windowPosChanged(c.flags);
    ASSERT_EQ(w->windowPosCalls().size(), calls + (c.backOnTop ? 1 : 0));
    if (c.backOnTop) {
      EXPECT_EQ(w->windowPosCalls().back(),
                (toolkit::Form::WindowPosCall{swp::kTopmost, 0, 0, 0, 0, swp::kNoSize | swp::kNoMove | swp::kNoActivate}));
    }
  }
}

// Another application's window stands below the keyboard: a minimise that
// activated the next window in the z-order would give it the keys.
TEST_F(OnScreenKeyboardWindow, TheMinimiseButtonTakesItDownToItsTaskBarButton) {
  desktop.windows().addApplicationWindow(u"Other", u"Other", {0, 0, 300, 200});
  const platform::WindowHandle typedInto = desktop.windows().foregroundWindow();
  ASSERT_NE(typedInto, 0u);
  EXPECT_TRUE(w->minimizeBox());
  EXPECT_TRUE(w->hasExStyle(platform::ws_ex::kAppWindow));
  button("MinButton").click();
  const auto shown = desktop.windows().window(w->handle());
  ASSERT_TRUE(shown.has_value());
  EXPECT_TRUE(shown->minimized);
  EXPECT_TRUE(shown->visible);
  EXPECT_EQ(_wndSulipOnScreenKeyaboard, w) << "minimised, not closed";
  EXPECT_EQ(desktop.windows().foregroundWindow(), typedInto) << "the keys stay with the application typed into";
}

TEST_F(OnScreenKeyboardWindow, ButtonsTypeAndRelabel) {
  button("KBKey_H").click();
  button("LShift").click();
  EXPECT_EQ(button("KBKey_7").caption(), u"&") << "captions are plain text: one ampersand, typed as shown";
  button("KBKey_7").click();
  EXPECT_EQ(button("KBKey_7").caption(), u"7");
  button("Rshift").click();
  button("KBKey_I").click();
  button("statSpace").click();
  EXPECT_EQ(text(), u"h&I ");

  button("btnUI").click();
  EXPECT_EQ(w->scPageViewer3->pageIndex(), 1);
  button("sBitBtn15").click();  // ka
  button("sBitBtn89").click();  // ka, hasanta, ssa
  EXPECT_EQ(button("sBitBtn15").tag(), 0x0995);
  EXPECT_EQ(text(), u"h&I \u0995\u0995\u09CD\u09B7");
  button("btnGen").click();
  EXPECT_EQ(w->scPageViewer3->pageIndex(), 0);
}

// Every key of both pages that types more than one character, clicked: what
// it types and what its label shows, written out by hand as code points.
// The reph with ya-phala joins with ZWJ, as Bangla writes it.
TEST_F(OnScreenKeyboardWindow, EveryMultiCharacterKeyOfBothPagesTypesItsCodePoints) {
  const std::map<std::string, std::u16string> expected = {
      {"sBitBtn77", u"\u09CD\u09AF"},         {"sBitBtn78", u"\u09CD\u09B0"},
      {"sBitBtn79", u"\u09CD\u09AE"},         {"sBitBtn80", u"\u09CD\u09AC"},
      {"sBitBtn81", u"\u09CD\u09B2"},         {"sBitBtn82", u"\u09CD\u09A8"},
      {"sBitBtn83", u"\u09B0\u09CD"},         {"sBitBtn87", u"\u09B0\u200D\u09CD\u09AF"},
      {"sBitBtn88", u"\u099C\u09CD\u099E"},   {"sBitBtn89", u"\u0995\u09CD\u09B7"},
      {"sBitBtn90", u"\u0995\u09CD\u09B0"},   {"sBitBtn91", u"\u099E\u09CD\u099C"},
      {"sBitBtn92", u"\u09A3\u09CD\u09A1"},   {"sBitBtn93", u"\u09B9\u09CD\u09AE"},
      {"sBitBtn94", u"\u09B7\u09CD\u09A3"},   {"sBitBtn95", u"\u0999\u09CD\u0995"},
      {"sBitBtn96", u"\u0999\u09CD\u0997"},   {"sBitBtn101", u"\u09B2\u09CD\u09B2"},
  };
  std::map<std::string, std::u16string> typed;
  std::vector<toolkit::Control*> controls = {w->oskEN, w->oksBN};
  while (!controls.empty()) {
    toolkit::Control* control = controls.back();
    controls.pop_back();
    for (toolkit::Control* child : control->children()) controls.push_back(child);
    auto* key = dynamic_cast<toolkit::Button*>(control);
    if (key == nullptr) continue;
    desktop.application().setText(u"");
    key->click();
    if (text().size() < 2) continue;
    typed[key->name()] = text();
    EXPECT_EQ(key->caption(), text()) << key->name();
  }
  EXPECT_EQ(typed, expected);
}

TEST_F(OnScreenKeyboardWindow, HeldBackspaceRepeatsAfterADelayUntilReleased) {
  desktop.application().setText(u"abcdefgh");
  press(button("keyBackspace"));
  EXPECT_EQ(text(), u"abcdefg");
  wait(kBackspaceRepeatDelay - 20);
  EXPECT_EQ(text(), u"abcdefg") << "no repeat before the delay";
  wait(40);
  EXPECT_EQ(text(), u"abcdef");
  wait(kBackspaceRepeatInterval + 5);
  EXPECT_EQ(text(), u"abcde");
  release(button("keyBackspace"));
  wait(kBackspaceRepeatDelay * 4);
  EXPECT_EQ(text(), u"abcde");

  // The Bangla page's Backspace does the same; a short click erases one.
  press(*w->sBitBtn98);
  release(*w->sBitBtn98);
  wait(kBackspaceRepeatDelay * 2);
  EXPECT_EQ(text(), u"abcd");
}

TEST_F(OnScreenKeyboardWindow, ClosingForgetsShiftAndCapsButNotTheSystemsCapsLock) {
  button("LShift").click();
  button("statCaps").click();
  w->CloseButtonClick();
  EXPECT_EQ(_wndSulipOnScreenKeyaboard, nullptr);
  EXPECT_FALSE(w->visible());
  openOnScreenKeyboard();
  TwndSulipOnScreenKeyaboard* again = _wndSulipOnScreenKeyaboard;
  ASSERT_NE(again, w);
  EXPECT_FALSE(again->typing().shiftLatched());
  EXPECT_TRUE(again->typing().capsLocked()) << "the system's Caps Lock is still on";
  EXPECT_EQ(again->findAs<toolkit::Button>("KBKey_A")->caption(), u"A");
}

}  // namespace
}  // namespace sulip
