// Typing through a fixed layout: key entry, the special keys, and the held,
// reordered and left-placed outputs of the typing script's key classes.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "FixedLayoutFixture.h"

namespace sulip::testing {
namespace {

struct Typed {
  const char* keys;
  const char16_t* expected;
};

class KeyClassesTest : public FixedLayoutFixture {
 protected:
  KeyClassesTest() {
    // Latin stand-ins for the classes' usual characters: p a pre-base sign,
    // j the hasanta, z a nukta or phala, l the reph, x a ZWNJ, 1 a digit.
    useKeys({{u"A", u"a"},
             {u"B", u"b"},
             {u"P", u"p", u"pending"},
             {u"Q", u"q", u"pending"},
             {u"J", u"j", u"charex2"},
             {u"Z", u"z", u"charex1"},
             {u"L", u"l", u"left"},
             {u"X", u"x", u"exchar"},
             {u"R", u"rr", u"left"},
             {u"1", u"1"}});
  }
};

TEST_F(KeyClassesTest, HeldAndReorderedOutputs) {
  const Typed cases[] = {
      {"ab", u"ab"},
      {"pa", u"ap"},           // a sign typed before its consonant comes after it
      {"pab", u"apb"},
      {"pajb", u"ajbp"},       // the hasanta takes the sign back until after the next key
      {"paz", u"azp"},         // a nukta takes it back and gives it again at once
      {"pj", u"jp"},           // while a sign is held, the hasanta is an ordinary key
      {"al", u"la"},           // the reph goes one place to the left
      {"abr", u"arrb"},        // a two-character reph, likewise
      {"a l", u"a l"},         // after a space there is nothing to go before
      {"p a", u"p a"},         // a sign still held when the word ends is never dropped
      {"ap a", u"ap a"},
      {"ap\ra", u"ap\ra"},
      {"ap\ta", u"ap\ta"},
      {"ap1", u"ap1"},         // nor when a key that types no letter ends it
      {"ap1b", u"ap1b"},
      {"pa\bjb", u"ajbp"},     // after Backspace the hasanta erases nothing
      {"ap ajb", u"ap ajb"},   // a sign typed out at the word's end is not taken back
      {"ap az", u"ap az"},
      {"pc", u"p"},            // an unmapped key types nothing but releases the sign
      {"ax", u"ax"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    desktop.application().setText(u"");
    freshProcessor();
    tapKeys(c.keys);
    EXPECT_EQ(text(), c.expected);
  }
}

TEST_F(KeyClassesTest, HistoryRecordsHeldTextsAndMarks) {
  tapKeys("pa");
  EXPECT_EQ(processor().typedHistory, u"pap");
  EXPECT_EQ(processor().currentWord, u"ap");
  tapKeys("x");
  EXPECT_EQ(processor().typedHistory, u"papx\u200C");
  tapKeys("\b");
  EXPECT_EQ(processor().typedHistory, u"papx\u200C\u2022");
  EXPECT_EQ(processor().currentWord, u"ap");
}

TEST_F(KeyClassesTest, ALeftKeyAfterReturnGoesBeforeWhatStandsThere) {
  desktop.application().setText(u"k");
  tapKeys("\rl");
  EXPECT_EQ(text(), u"kl\r");
}

TEST_F(KeyClassesTest, ALeftKeyKeepsOnlyTheEndOfALongHistory) {
  tapKeys("abababababababababababab");  // 24 keys
  tapKeys("l");
  EXPECT_EQ(processor().typedHistory.size(), 20u);
  EXPECT_TRUE(processor().typedHistory.ends_with(u"alb"));
}

TEST_F(KeyClassesTest, TwoHeldSignsKeepTheFirstAsPrevious) {
  tapKeys("pq");
  EXPECT_EQ(processor().previousPendingText, u"p");
  EXPECT_EQ(processor().pendingText, u"q");
  EXPECT_EQ(text(), u"");
}

TEST_F(KeyClassesTest, ASingleClassEntryMeansNoClasses) {
  useKeys({{u"A", u"a"}, {u"P", u"p", u"pending"}});
  tapKeys("pa");
  EXPECT_EQ(text(), u"pa");
}

TEST_F(KeyClassesTest, AltGrTakesTheClassOfTheNormalOutput) {
  g->currentLayout.mappings[u"P"].altGr = u"P";
  desktop.keyboard().press(vk::kRMenu);  // AltGr
  tapKeys("p");
  desktop.keyboard().release(vk::kRMenu);
  tapKeys("a");
  EXPECT_EQ(text(), u"aP");
}

class KeyEntryTest : public FixedLayoutFixture {
 protected:
  KeyEntryTest() {
    useKeys({{u"A", u"a", {}, u"A"}, {u"B", u"b", {}, u"B"}});
    g->currentLayout.mappings[u"A"].altGr = u"\u0986";
    g->currentLayout.mappings[u"A"].shiftAltGr = u"\u0985";
  }
  bool passedOn(std::uint32_t key) {
    desktop.application().clearReceived();
    desktop.keyboard().tap(key);
    for (const auto& r : desktop.application().received()) {
      if (r.event.vkCode == key && platform::isKeyDownMessage(r.message)) return true;
    }
    return false;
  }
};

TEST_F(KeyEntryTest, OutputsByShiftAndAltGr) {
  tapKeys("a");
  desktop.keyboard().press(vk::kShift);
  tapKeys("a");
  desktop.keyboard().press(vk::kRMenu);
  tapKeys("a");
  desktop.keyboard().release(vk::kShift);
  tapKeys("a");
  desktop.keyboard().release(vk::kRMenu);
  desktop.keyboard().setKeyState(vk::kCapital, false, true);
  tapKeys("a");
  EXPECT_EQ(text(), u"aA\u0985\u0986A");
}

TEST_F(KeyEntryTest, ModifiedKeysPassOnUntouched) {
  desktop.keyboard().press(vk::kLControl);
  EXPECT_TRUE(passedOn('A'));
  desktop.keyboard().release(vk::kLControl);
  desktop.keyboard().press(vk::kLWin);
  EXPECT_TRUE(passedOn('A'));
  desktop.keyboard().release(vk::kLWin);
  for (std::uint32_t key : {vk::kShift, vk::kLShift, vk::kCapital, vk::kLMenu, vk::kLWin}) {
    EXPECT_TRUE(passedOn(key)) << key;
  }
  EXPECT_EQ(processor().typedHistory, u"");
  EXPECT_EQ(text(), u"");
}

TEST_F(KeyEntryTest, TheLeftAltTypesTheKeyAlone) {
  desktop.keyboard().press(vk::kLMenu);
  EXPECT_FALSE(passedOn('A'));
  desktop.keyboard().release(vk::kLMenu);
  EXPECT_EQ(text(), u"a");
}

TEST_F(KeyEntryTest, KeysWithoutANamePassOnAndLeaveTheHeldSignAlone) {
  useKeys({{u"A", u"a"}, {u"B", u"b"}, {u"P", u"p", u"pending"}, {u"Q", u"q", u"pending"}});
  for (std::uint32_t key : {vk::kEscape, vk::kInsert, vk::kF1, vk::kF12, vk::kApps}) {
    SCOPED_TRACE(key);
    desktop.application().setText(u"");
    freshProcessor();
    tapKeys("p");
    EXPECT_TRUE(passedOn(key));
    EXPECT_EQ(processor().holdCounter, 5);
    tapKeys("a");
    EXPECT_EQ(text(), u"ap");
  }
  // Alt+F4 reaches the application too.
  desktop.keyboard().press(vk::kLMenu);
  EXPECT_TRUE(passedOn(0x73));
  desktop.keyboard().release(vk::kLMenu);
}

TEST_F(KeyEntryTest, CaretKeysWithoutANameEndTheWord) {
  useKeys({{u"A", u"a"}, {u"B", u"b"}, {u"P", u"p", u"pending"}, {u"Q", u"q", u"pending"}});
  for (std::uint32_t key : {vk::kDelete, vk::kHome, vk::kEnd, vk::kPrior, vk::kNext}) {
    SCOPED_TRACE(key);
    freshProcessor();
    tapKeys("ab");
    EXPECT_TRUE(passedOn(key));
    EXPECT_EQ(processor().currentWord, u"");
  }
}

// A sign still held when a key ends the word is typed first; the key is
// taken and typed again after it, since an application receives a key that
// is passed on before the text injected while it was in the hook. Typed
// again, it keeps its extended flag: the keypad's Enter stays the keypad's.
TEST_F(KeyEntryTest, AKeyEndingTheWordComesAfterAHeldSign) {
  useKeys({{u"A", u"a"}, {u"P", u"p", u"pending"}, {u"Q", u"q", u"pending"}});
  const struct {
    std::uint32_t key;
    bool extended;
  } keys[] = {{vk::kSpace, false}, {vk::kTab, false},  {vk::kReturn, false}, {vk::kReturn, true},
              {vk::kDelete, true}, {vk::kHome, true},  {vk::kEnd, true},     {vk::kPrior, true},
              {vk::kNext, true},   {vk::kLeft, true},  {vk::kUp, true},      {vk::kRight, true},
              {vk::kDown, true},   {vk::kLeft, false}};  // the keypad's 4 with NumLock off
  for (const auto& [key, extended] : keys) {
    SCOPED_TRACE(::testing::Message() << key << (extended ? " extended" : ""));
    freshProcessor();
    tapKeys("ap");
    desktop.application().clearReceived();
    platform::KeyboardEvent event{.vkCode = key, .scanCode = desktop.keyboard().scanCodeOf(key),
                                  .flags = extended ? platform::kLlkhfExtended : 0u};
    desktop.keyboard().deliver(platform::kWmKeyDown, event);
    event.flags |= platform::kLlkhfUp;
    desktop.keyboard().deliver(platform::kWmKeyUp, event);
    std::vector<std::tuple<std::uint32_t, bool, bool>> downs;  // key, injected, extended
    for (const auto& r : desktop.application().received()) {
      if (platform::isKeyDownMessage(r.message)) {
        downs.emplace_back(r.event.vkCode == vk::kPacket ? r.event.scanCode : r.event.vkCode,
                           (r.event.flags & platform::kLlkhfInjected) != 0,
                           (r.event.flags & platform::kLlkhfExtended) != 0);
      }
    }
    const std::vector<std::tuple<std::uint32_t, bool, bool>> expected = {{u'p', true, false},
                                                                         {key, true, extended}};
    EXPECT_EQ(downs, expected);
    EXPECT_FALSE(processor().pendingActive);
    EXPECT_EQ(processor().currentWord, u"");
  }
}

TEST_F(KeyEntryTest, BackspaceSpaceTabAndReturn) {
  tapKeys("ab");
  EXPECT_TRUE(passedOn(vk::kBack));
  EXPECT_EQ(text(), u"a");
  EXPECT_EQ(processor().currentWord, u"a");
  EXPECT_EQ(processor().typedHistory, u"ab\u2022");
  EXPECT_TRUE(processor().backspaceSeen);
  tapKeys("\b\b");
  EXPECT_EQ(processor().currentWord, u"");

  EXPECT_TRUE(passedOn(vk::kSpace));
  EXPECT_TRUE(passedOn(vk::kTab));
  EXPECT_EQ(processor().typedHistory, u"ab\u2022\u2022\u2022  ");
  tapKeys("a");
  EXPECT_EQ(processor().currentWord, u"a");
  EXPECT_TRUE(passedOn(vk::kReturn));
  EXPECT_EQ(processor().typedHistory, u"");
  EXPECT_EQ(processor().currentWord, u"");
}

TEST_F(KeyEntryTest, ArrowsWithoutSuggestionsPassOnAndEndTheWord) {
  for (std::uint32_t key : {vk::kLeft, vk::kUp, vk::kRight, vk::kDown}) {
    tapKeys("ab");
    EXPECT_TRUE(passedOn(key));
    EXPECT_EQ(processor().currentWord, u"");
  }
}

}  // namespace
}  // namespace sulip::testing
