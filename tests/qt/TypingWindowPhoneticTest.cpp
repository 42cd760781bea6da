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
#include "phonetic/DefaultDataSession.h"
#include "phonetic/PhoneticTestSupport.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "toolkit/qt/TypingWindow.h"
#include "ui/SuggestionPlacement.h"

namespace sulip::test {
namespace {

namespace fs = std::filesystem;

class TypingWindowPhonetic : public DefaultDataSession {};

TEST_F(TypingWindowPhonetic, TypingAmiAndSpaceGivesTheBanglaWordWithTheSuggestionsBesideTheCaret) {
  toolkit::qt::QtInterface ui(qtApplication());
  toolkit::qt::QtEventLoop loop(application);
  toolkit::qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  typing.move(200, 150);
  typing.show();

  // The word's first letter places the window beside the caret, on a
  // worker of its own; it stays there for the rest of the word.
  // The worker reads the caret while the key is still on its way, so it
  // finds it before or after the letter.
  const std::optional<platform::Rect> before =
      desktop.windows().caretLocation(desktop.application().handle());
  const std::uint64_t placed = suggestionPlacementsHandled();
  QTest::keyClick(&typing, 'a');
  awaitPlacements(placed, 1);
  loop.pump();
  const std::optional<platform::Rect> caret =
      desktop.windows().caretLocation(desktop.application().handle());
  ASSERT_TRUE(before.has_value());
  ASSERT_TRUE(caret.has_value());
  QTest::keyClicks(&typing, "mi");
  loop.pump();
  EXPECT_EQ(window->dataInput->caption(), u"ami");

  // The suggestion window is drawn, opaque, under that caret, and never
  // took the focus.
  toolkit::qt::FormPeer* suggestions = ui.peerOf(*window);
  ASSERT_NE(suggestions, nullptr);
  EXPECT_TRUE(suggestions->isVisible());
  EXPECT_NEAR(suggestions->windowOpacity(), 1.0, 0.01);
  EXPECT_TRUE(suggestions->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(suggestions->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(suggestions->x() == before->left || suggestions->x() == caret->left) << suggestions->x();
  EXPECT_GT(suggestions->y(), caret->top);
  EXPECT_LT(suggestions->y(), caret->bottom + 60);
  auto* grid = suggestions->findChild<QWidget*>(QStringLiteral("suggestions"));
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_EQ(window->cell(0), u"\u0986\u09AE\u09BF");
  EXPECT_NE(QApplication::focusWidget(), grid);

  QTest::keyClick(&typing, Qt::Key_Space);
  loop.pump();

  // আমি and a space.
  EXPECT_EQ(codePoints(toUtf8(text())), "0986 09AE 09BF 0020");
  EXPECT_EQ(typing.toPlainText(), QString::fromUtf16(u"\u0986\u09AE\u09BF "));
  EXPECT_EQ(typing.textCursor().position(), 4);
}

}  // namespace
}  // namespace sulip::test
