// The encoding converter's encodings and conversions with the default
// encoding files.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ToolWindowFixture.h"
#include "core/base/TextConversions.h"
#include "toolkit/Controls.h"
#include "ui/ConverterWindow.h"
#include "ui/ConverterWindowEncodings.h"

namespace sulip {
namespace {

// The fixture copies the default Encodings folder into its data root. It skips the tests when no
// default data root is configured.
class ConverterWindowTest : public testing::ToolWindowFixture {
 protected:
  void SetUp() override {
    if (!copyDefaultData("Encodings")) GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
  }
};

// Names come back sorted and each appears once. A second call lists them again rather than adding
// to the earlier list.
TEST_F(ConverterWindowTest, ListsEachDefaultEncodingOnceInNameOrder) {
  const std::vector<std::u16string> expected = {u"ANSI", u"ANSI to Unicode", u"Sulip", u"Sulip to Unicode"};
  EXPECT_EQ(listConverterEncodingNames(), expected);
  EXPECT_EQ(listConverterEncodingNames(), expected) << "a second window lists them once again";
}

// Real text both ways, the legacy text written out from the encodings'
// slot tables.
TEST_F(ConverterWindowTest, ConvertsRealTextBothWays) {
  // The names are listed first, because choosing accepts only listed names, as the next test
  // shows.
  listConverterEncodingNames();
  struct Case {
    const char16_t* encoding;
    std::u16string from;
    std::u16string to;
  };
  const std::u16string amiBanglayLikhi = u"\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u09B2\u09BF\u0996\u09BF";
  const std::u16string amiBanglayLikhiSulip = u"\u00A2\u00D5\u00C8 \u00C6\u00D4\u00E1\u00CB\u00D4\u00D2 \u00D5\u00CB\u00D5\u00B1";
  const std::u16string kemonBangla = u"\u0995\u09C7\u09AE\u09A8 \u09AC\u09BE\u0982\u09B2\u09BE";
  // Each encoding is paired with its "to Unicode" counterpart, and each pair's cases are the
  // reverse of each other.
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

// Choosing only accepts a name exactly as listed, so a trailing space or an empty name is refused
// and the earlier choice is kept.
TEST_F(ConverterWindowTest, ANameNotListedIsIgnored) {
  listConverterEncodingNames();
  ASSERT_TRUE(chooseConverterEncoding(u"ANSI"));
  EXPECT_FALSE(chooseConverterEncoding(u"ANSI "));
  EXPECT_FALSE(chooseConverterEncoding(u""));
  EXPECT_EQ(g().currentConverterEncoding.name, u"ANSI") << "the chosen encoding stays";
  EXPECT_EQ(convertWithChosenEncoding(u"\u0995"), u"k");
}

// The window's list is a drop-down list filled once, with nothing preselected. Opening the window
// again returns the same instance.
TEST_F(ConverterWindowTest, WindowListsOnceConvertsIntoTheResultAndOpensOnce) {
  openEncodingConverterWindow();
  TwndEncodingConverter* w = _wndEncodingConverter;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->listerEncodings->style(), toolkit::ComboBox::Style::dropDownList);
  EXPECT_EQ(w->listerEncodings->items().size(), 4u);
  EXPECT_EQ(w->listerEncodings->itemIndex(), -1) << "nothing chosen by the window";
  openEncodingConverterWindow();
  EXPECT_EQ(_wndEncodingConverter, w);

  w->listerEncodings->selectFromUser(w->listerEncodings->indexOf(u"ANSI"));
  // The CRLF in the source becomes two result lines, and the old result text is replaced.
  w->srcTextset->setText(u"\u0995\u09C7\u09AE\u09A8\r\n\u09AC\u09BE\u0982\u09B2\u09BE");
  w->resultTextset->setText(u"old result");
  w->btnSulipConvert->click();
  EXPECT_EQ(w->resultTextset->lines(), (std::vector<std::u16string>{u"ekmn", u"baMla"}));
  EXPECT_EQ(w->srcTextset->lines().size(), 2u) << "the source stays";

  // Another choice changes neither box until the next conversion.
  w->listerEncodings->selectFromUser(w->listerEncodings->indexOf(u"Sulip"));
  EXPECT_EQ(w->resultTextset->lines(), (std::vector<std::u16string>{u"ekmn", u"baMla"}));
  // A text the list does not hold is never taken, so nothing throws.
  w->listerEncodings->typeFromUser(u"Nonexistent");
  // The change handler is called directly after a typed text that is not in the list. The text is
  // not taken, so the previously chosen Sulip stays.
  w->listerEncodingsChange();
  EXPECT_EQ(g().currentConverterEncoding.name, u"Sulip");

  // Closing the window clears the global pointer, so the next open builds a new window, which
  // again lists each name once.
  w->CloseButtonClick();
  EXPECT_EQ(_wndEncodingConverter, nullptr);
  openEncodingConverterWindow();
  ASSERT_NE(_wndEncodingConverter, w);
  EXPECT_EQ(_wndEncodingConverter->listerEncodings->items().size(), 4u) << "each name once in the new window";
}

TEST_F(ConverterWindowTest, ADamagedCharacterMapIsReportedAndTheResultKept) {
  // An encoding whose map has an invalid pattern as a key.
  {
    // The file is written into the fixture's copied Encodings folder, so it is listed alongside
    // the default encodings.
    std::ofstream file(dataRoot() / "Encodings" / "Broken.enc");
    file << R"({"data": [{"name": "Broken", "developer": "x", "encoding": "Broken"}],)"
         << R"( "chars": [{"cons": "", "pre": "", "post": "", "extra": "", "joiner": ""}],)"
         << R"( "cMap": [{"(": "x"}]})";
  }
  openEncodingConverterWindow();
  TwndEncodingConverter& w = *_wndEncodingConverter;
  ASSERT_NE(w.listerEncodings->indexOf(u"Broken"), -1);
  w.listerEncodings->selectFromUser(w.listerEncodings->indexOf(u"Broken"));
  w.srcTextset->setText(u"\u0995");
  w.resultTextset->setText(u"kept");
  w.btnSulipConvert->click();
  // A failed conversion leaves the result box as it was and reports exactly one message box with
  // the failure text.
  EXPECT_EQ(w.resultTextset->lines(), std::vector<std::u16string>{u"kept"});
  ASSERT_EQ(desktop.messageBoxes().log().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().log()[0].text, TwndEncodingConverter::kConvertFailedText);
}

}  // namespace
}  // namespace sulip
