/*
 * Checks isLetter against every shared letter case; a failure prints the character's code in hex.
 */
#include <gtest/gtest.h>

#include "platform/Letters.h"
#include "shared/LetterCases.h"

namespace {

TEST(Letters, SignsDigitsAndPunctuationAreNoLetters) {
  for (const sulip::testing::LetterCase& c : sulip::testing::kLetterCases) {
    EXPECT_EQ(sulip::platform::isLetter(c.c), c.letter) << std::hex << static_cast<unsigned>(c.c);
  }
}

}  // namespace
