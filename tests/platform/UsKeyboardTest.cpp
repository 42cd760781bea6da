// The US keyboard table: every printable ASCII character has one key, and
// the key gives the character back.

#include <gtest/gtest.h>

#include <set>

#include "platform/UsKeyboard.h"
#include "platform/VirtualKeys.h"

namespace sulip::platform {
namespace {

// Spot-checks usKeyTyping: letters map to their virtual key, digits to their own character code,
// and shifted symbols to the key that bears them with shift set, e.g. ')' is '0' with shift.
TEST(UsKeyboard, KeysOfCharactersAsPrintedOnTheKeys) {
  const struct {
    char c;
    UsKey key;
  } cases[] = {
      {'a', {vk::kA, false}},        {'Z', {vk::kZ, true}},         {'0', {'0', false}},
      {')', {'0', true}},            {'!', {'1', true}},            {'^', {'6', true}},
      {' ', {vk::kSpace, false}},    {'`', {vk::kOem3, false}},     {'~', {vk::kOem3, true}},
      {'_', {vk::kOemMinus, true}},  {'+', {vk::kOemPlus, true}},   {'{', {vk::kOem4, true}},
      {']', {vk::kOem6, false}},     {'|', {vk::kOem5, true}},      {':', {vk::kOem1, true}},
      {'\'', {vk::kOem7, false}},    {'"', {vk::kOem7, true}},      {'<', {vk::kOemComma, true}},
      {'.', {vk::kOemPeriod, false}}, {'?', {vk::kOem2, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(usKeyTyping(c.c), c.key) << c.c;
  }
}

TEST(UsKeyboard, EveryPrintableCharacterHasOneKeyThatGivesItBack) {
  std::multiset<char> typed;
  for (const UsKeyboardKey& key : usKeyboard()) {
    typed.insert(key.plain);
    // A key whose shifted character equals its plain one counts once, so that key does not seem to
    // type its character twice.
    if (key.shifted != key.plain) typed.insert(key.shifted);
  }
  for (char c = ' '; c <= '~'; ++c) {
    // Exactly once: a character on two keys, or on none, fails here.
    EXPECT_EQ(typed.count(c), 1u) << c;
    const std::optional<UsKey> key = usKeyTyping(c);
    ASSERT_TRUE(key) << c;
    const UsKeyboardKey* row = usKeyboardKey(key->vk);
    ASSERT_NE(row, nullptr) << c;
    // Round trip: the row found from the returned vk types c again with the returned shift state.
    EXPECT_EQ(key->shift ? row->shifted : row->plain, c);
  }
  // ' ' to '~' is 95 characters; an equal size means the table types nothing outside that range.
  EXPECT_EQ(typed.size(), std::size_t{'~' - ' ' + 1});
}

TEST(UsKeyboard, OtherCharactersAndKeysHaveNone) {
  for (const char c : {'\t', '\n', '\r', '\x1b', '\x7f', '\x80', '\xE0'}) {
    EXPECT_FALSE(usKeyTyping(c)) << int(c);
  }
  for (const std::uint32_t vk : {vk::kReturn, vk::kTab, vk::kNumpad0, vk::kMultiply, vk::kOem102, vk::kShift}) {
    EXPECT_EQ(usKeyboardKey(vk), nullptr) << vk;
  }
}

}  // namespace
}  // namespace sulip::platform
