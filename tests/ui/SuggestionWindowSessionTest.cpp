// The suggestion window with the phonetic session: rows applied in the
// modern bar, the grid's row count, and the caret query's skip list.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/base/TextConversions.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "ui/TwndSuggest.h"

namespace sulip {
namespace {

// Copies the UTF-8 code units byte for byte into a std::string, because the engine keeps its text
// in std::string while u8 literals are char8_t.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

class SessionWindow : public ::testing::Test {
 protected:
  SessionWindow() {
    // ProgramData is pointed into the simulated registry folder before GlobalObjects is built, so
    // the objects see that path from their construction on.
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    g.emplace();
    g->settings.rebootSuggestionUI = true;
    // The switch tests show typingState 1 for Bangla on, so the session runs as if Bangla were
    // being typed.
    g->typingState = 1;
    window.emplace();
    // The window is published through the global _wndSuggest pointer, which the code under test
    // reaches it by.
    _wndSuggest = &*window;
  }
  // The destructor body runs before the members are destroyed, so the global pointer is cleared
  // while the window still exists.
  ~SessionWindow() override { _wndSuggest = nullptr; }

  platform::SimulatedDesktop desktop;
  std::optional<GlobalObjects> g;
  std::optional<TwndSuggest> window;
};

TEST_F(SessionWindow, ModernBarAppliesAPhoneticRowThroughTheSession) {
  PhoneticEngine& engine = g->phoneticEngine;
  const std::string ka = utf8(u8"\u0995");
  const std::string kaa = utf8(u8"\u0995\u09BE");
  // "k" typed: the session typed its transliteration.
  engine.latinWord = std::string("k");
  engine.setOutputAndSend(ka);
  // Row 0 is the transliteration, row 1 the Latin letters as typed, row 2 the longer form.
  engine.candidates = {ka, "k", kaa};
  window->dataInput->setCaption(std::u16string(u"k"));
  for (const std::string& row : engine.candidates) window->addSuggestion(row);

  // Selecting a row replaces the application's text with that row and records it as the engine's
  // sent text.
  window->selectSuggestion(2);
  EXPECT_EQ(desktop.application().text(), toUtf16(kaa));
  EXPECT_EQ(engine.sentText, kaa);
  window->selectSuggestion(1);
  EXPECT_EQ(desktop.application().text(), u"k");

  engine.selectedRow = 0;
  // With selectedRow 0 the sync commits row 0, replacing the "k" left by the last selection.
  window->syncSuggestionRowOrCommit();
  EXPECT_EQ(desktop.application().text(), toUtf16(ka));
  EXPECT_EQ(engine.sentText, ka);

  engine.selectedRow = -1;  // no row: the typed letters stand
  window->syncSuggestionRowOrCommit();
  EXPECT_EQ(desktop.application().text(), u"k");
  EXPECT_EQ(engine.sentText, "k");
}

TEST_F(SessionWindow, RowCountIsSetAndKeepsTheCurrentRowInside) {
  for (const char* text : {"a", "b", "c", "d", "e"}) window->addSuggestion(text);
  ASSERT_TRUE(window->setCurrentRow(4));
  window->setRowCount(3);
  EXPECT_EQ(window->rowCount(), 3);
  EXPECT_EQ(window->currentRow(), 2);
  window->setRowCount(0);
  // A count of 0 is raised to 1, and the current row is kept inside the new count: row 4 with 3
  // rows becomes row 2.
  EXPECT_EQ(window->rowCount(), 1) << "the grid never goes below one row";
}

TEST_F(SessionWindow, CaretQuerySkipsTheShellsWindows) {
  struct Case {
    std::u16string title;
    std::u16string className;
    bool skipped;
  };
  const Case cases[] = {
      {u"Untitled - Editor", u"Edit", false},
      {u"", u"Edit", true},
      {u" \t ", u"Edit", true},
      {u"Taskbar", u"Shell_TrayWnd", true},
      {u"Program Manager", u"Progman", true},
      {u"Desktop", u"progman", true},
      {u"my start menu notes", u"Edit", true},
      {u"Start", u"DV2CONTROLHOST", true},
  };
  platform::SimulatedApplication& app = desktop.application();
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.title + u" / " + c.className));
    app.setTitle(c.title);
    app.setClassName(c.className);
    // The caret query is static and reads the simulated application's title and class name for its
    // skip decision.
    const CaretPosition caret = TwndSuggest::getCaretPosMSAA();
    if (c.skipped) {
      EXPECT_EQ(caret.left, 0);
      EXPECT_EQ(caret.top, 0);
      // A skipped window gives the origin and the assumed height rather than any caret reading.
      EXPECT_EQ(caret.height, CaretPosition::kAssumedHeight);
    } else {
      // Client (10, 20)-(11, 40) in a window at (100, 100).
      EXPECT_EQ(caret.left, 110);
      EXPECT_EQ(caret.top, 120);
      EXPECT_EQ(caret.height, 20);
      // Both heights come from the client caret's 20-pixel span, 20 to 40.
      EXPECT_EQ(caret.caretHeight, 20);
    }
  }
  app.setTitle(u"Untitled - Editor");
  app.setClassName(u"Edit");
  // With no application window in front the query falls back to the origin.
  desktop.windows().setApplicationInFront(false);
  EXPECT_EQ(TwndSuggest::getCaretPosMSAA().left, 0) << "no window in front";
}

}  // namespace
}  // namespace sulip
