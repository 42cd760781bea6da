// Typing into the simulated desktop's typing window with real Qt key
// events, the phonetic layout on and the default data root: what a person
// trying the program on Linux does. Skipped without SULIP_DEFAULT_DATA_ROOT.

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "QtTestSupport.h"
#include "decoder/LanguageModel.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "phonetic/LiveSessionFixture.h"
#include "phonetic/PhoneticTestSupport.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/TypingWindow.h"

namespace sulip::test {
namespace {

namespace fs = std::filesystem;

class TypingWindowPhonetic : public LiveSession {
 protected:
  void SetUp() override {
    const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
    const fs::path prebuilt = fs::path("Dictionaries") / "Prebuilt";
    fs::create_directories(dataRoot() / prebuilt);
    for (const char* file : {"sulip_bn-BD.bin", "sulip_LM.bin"}) {
      fs::copy_file(fs::path(root) / prebuilt / file, dataRoot() / prebuilt / file);
    }
    std::ostringstream errors;
    ASSERT_EQ(loadPrebuiltDictionary(dataRoot(), g().dictionaryTrie, g().suggestionTrie, errors),
              PrebuiltDictionaryLoad::Loaded)
        << errors.str();
    loadLanguageModel(languageModelPath(dataRoot()), *parseModelKey(kDefaultModelKey), phoneticDecoder);
    ASSERT_NE(phoneticDecoder.outputSymbols, nullptr) << "the default model did not load";
  }
};

TEST_F(TypingWindowPhonetic, TypingAmiAndSpaceGivesTheBanglaWord) {
  qtApplication();
  toolkit::qt::QtEventLoop loop(application);
  toolkit::qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  typing.show();

  QTest::keyClicks(&typing, "ami");
  loop.pump();
  EXPECT_EQ(window->dataInput->caption(), u"ami");
  QTest::keyClick(&typing, Qt::Key_Space);
  loop.pump();

  // আমি and a space.
  EXPECT_EQ(codePoints(toUtf8(text())), "0986 09AE 09BF 0020");
  EXPECT_EQ(typing.toPlainText(), QString::fromUtf16(u"\u0986\u09AE\u09BF "));
  EXPECT_EQ(typing.textCursor().position(), 4);
}

}  // namespace
}  // namespace sulip::test
