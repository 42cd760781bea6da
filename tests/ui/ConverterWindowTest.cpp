// The encoding converter's encodings and conversions with the default
// encoding files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolWindowFixture.h"
#include "core/TextConversions.h"
#include "ui/ConverterWindowEncodings.h"

namespace sulip {
namespace {

class ConverterWindowTest : public testing::ToolWindowFixture {
 protected:
  void SetUp() override {
    if (!copyDefaultData("Encodings")) GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
  }
};

TEST_F(ConverterWindowTest, ListsEachDefaultEncodingOnceInNameOrder) {
  const std::vector<std::u16string> expected = {u"ANSI", u"ANSI to Unicode", u"Sulip", u"Sulip to Unicode"};
  EXPECT_EQ(listConverterEncodingNames(), expected);
  EXPECT_EQ(listConverterEncodingNames(), expected) << "a second window lists them once again";
}

// Real text both ways, the legacy text written out from the encodings'
// slot tables.
TEST_F(ConverterWindowTest, ConvertsRealTextBothWays) {
  listConverterEncodingNames();
  struct Case {
    const char16_t* encoding;
    std::u16string from;
    std::u16string to;
  };
  const std::u16string amiBanglayLikhi = u"\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u09B2\u09BF\u0996\u09BF";
  const std::u16string amiBanglayLikhiSulip = u"\u00A2\u00D5\u00C8 \u00C6\u00D4\u00E1\u00CB\u00D4\u00D2 \u00D5\u00CB\u00D5\u00B1";
  const std::u16string kemonBangla = u"\u0995\u09C7\u09AE\u09A8 \u09AC\u09BE\u0982\u09B2\u09BE";
  const Case cases[] = {
      {u"Sulip", amiBanglayLikhi, amiBanglayLikhiSulip},
      {u"Sulip to Unicode", amiBanglayLikhiSulip, amiBanglayLikhi},
      {u"ANSI", kemonBangla, u"ekmn baMla"},
      {u"ANSI to Unicode", u"ekmn baMla", kemonBangla},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.encoding));
    ASSERT_TRUE(chooseConverterEncoding(c.encoding));
    EXPECT_EQ(convertWithChosenEncoding(c.from), c.to);
  }
}

TEST_F(ConverterWindowTest, ANameNotListedIsIgnored) {
  listConverterEncodingNames();
  ASSERT_TRUE(chooseConverterEncoding(u"ANSI"));
  EXPECT_FALSE(chooseConverterEncoding(u"ANSI "));
  EXPECT_FALSE(chooseConverterEncoding(u""));
  EXPECT_EQ(g().currentConverterEncoding.name, u"ANSI") << "the chosen encoding stays";
  EXPECT_EQ(convertWithChosenEncoding(u"\u0995"), u"k");
}

}  // namespace
}  // namespace sulip
