// The typing window of the simulated desktop, driven by real Qt key events
// on the offscreen platform.

#include "toolkit/qt/TypingWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include "QtTestSupport.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "platform/Windows.h"
#include "platform/simulated/SimulatedDesktop.h"

#include <QTextDocument>

namespace sulip::test {
namespace {

using platform::KeyboardEvent;

class TypingWindowTest : public ::testing::Test {
 protected:
  TypingWindowTest() : window((qtApplication(), desktop.keyboard()), desktop.application()) {
    window.show();
  }

  QString shown() const { return window.toPlainText(); }

  platform::SimulatedDesktop desktop;
  toolkit::qt::TypingWindow window;
};

TEST_F(TypingWindowTest, KeysTravelAsPhysicalKeyEventsAndTheApplicationsTextIsShown) {
  QTest::keyClicks(&window, "hi");
  QTest::keyClick(&window, Qt::Key_A, Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_Exclam, Qt::ShiftModifier);
  EXPECT_EQ(desktop.application().text(), u"hiA!");
  EXPECT_EQ(shown(), QStringLiteral("hiA!"));
  EXPECT_EQ(window.textCursor().position(), 4);

  // The first key as the hook chain and the application saw it.
  const auto& received = desktop.application().received();
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0].message, platform::kWmKeyDown);
  EXPECT_EQ(received[0].event.vkCode, static_cast<std::uint32_t>('H'));
  EXPECT_EQ(received[0].event.scanCode, 0x23u);
  EXPECT_EQ(received[0].event.flags, 0u);
  EXPECT_EQ(received[1].message, platform::kWmKeyUp);
  EXPECT_EQ(received[1].event.flags, platform::kLlkhfUp);

  QTest::keyClick(&window, Qt::Key_Backspace);
  QTest::keyClick(&window, Qt::Key_Left);
  EXPECT_EQ(desktop.application().text(), u"hiA");
  EXPECT_EQ(window.textCursor().position(), 2);
}

TEST_F(TypingWindowTest, AHookSeesEveryKeyAndMaySwallowIt) {
  std::vector<std::uint32_t> seen;
  desktop.keyboard().installHook([&](int code, std::uintptr_t message, const KeyboardEvent& event) -> std::intptr_t {
    if (platform::isKeyDownMessage(message)) seen.push_back(event.vkCode);
    if (event.vkCode == 'Q') return 1;
    return desktop.keyboard().callNextHook(1, code, message, event);
  });
  QTest::keyClicks(&window, "aqb");
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{'A', 'Q', 'B'}));
  EXPECT_EQ(desktop.application().text(), u"ab");
  EXPECT_EQ(shown(), QStringLiteral("ab"));
}

TEST_F(TypingWindowTest, TextInjectedOutsideAKeyIsShownAndTheCaretIsReported) {
  const std::optional<platform::Rect> before = desktop.application().caretRect();
  ASSERT_TRUE(before.has_value());
  const platform::KeyInput packet[] = {{0, u'\u0986', platform::kKeyeventfUnicode},
                                       {0, u'\u0986', platform::kKeyeventfUnicode | platform::kKeyeventfKeyUp}};
  desktop.keyboard().sendInput(packet);
  EXPECT_EQ(shown(), QString(QChar(0x0986)));
  const std::optional<platform::Rect> after = desktop.application().caretRect();
  ASSERT_TRUE(after.has_value());
  EXPECT_GT(after->left, before->left);
  EXPECT_EQ(after->top, before->top);
  EXPECT_GT(after->bottom, after->top);
  // The caret services report the caret where the window draws it.
  const platform::Rect frame = desktop.application().windowRect();
  EXPECT_EQ(frame.right - frame.left, window.frameGeometry().width());
  const std::optional<platform::Rect> located =
      desktop.windows().caretLocation(desktop.application().handle());
  ASSERT_TRUE(located.has_value());
  EXPECT_EQ(located->left, frame.left + after->left);
}

// Each change the application reports replaces only what changed, so a key
// costs the same in a long text as in a short one.
TEST_F(TypingWindowTest, FollowsEachChangeInPlace) {
  std::u16string lines;
  for (int i = 0; i < 500; ++i) lines += u"\u0986\u09AE\u09BF \u09A4\u09C1\u09AE\u09BF\r";
  desktop.application().setText(lines);
  ASSERT_EQ(shown().size(), static_cast<qsizetype>(lines.size()));
  struct Edit {
    int from, removed, added;
    bool operator==(const Edit&) const = default;
  };
  std::vector<Edit> edits;
  QObject::connect(window.document(), &QTextDocument::contentsChange,
                   [&](int from, int removed, int added) { edits.push_back({from, removed, added}); });
  const int end = static_cast<int>(lines.size());

  desktop.keyboard().tap('A');
  desktop.keyboard().tap(vk::kLeft);
  desktop.keyboard().tap(vk::kBack);
  desktop.keyboard().tap(vk::kReturn);
  EXPECT_EQ(edits, (std::vector<Edit>{{end, 0, 1}, {end - 1, 1, 0}, {end - 1, 0, 1}}));
  EXPECT_EQ(shown(), QString::fromStdU16String(lines.substr(0, lines.size() - 1)).replace(u'\r', u'\n') + "\na");
  EXPECT_EQ(window.textCursor().position(), end);
  EXPECT_EQ(window.document()->blockCount(), 501);
}

// Typed past the window's bottom, the text scrolls so that the caret stays
// in sight, and the caret is reported where it is drawn, inside the window.
TEST_F(TypingWindowTest, TheViewFollowsTheCaretPastTheWindowsBottom) {
  window.resize(300, 120);
  QApplication::processEvents();
  for (int line = 0; line < 30; ++line) {
    desktop.keyboard().tap('A');
    desktop.keyboard().tap(vk::kReturn);
  }
  desktop.keyboard().tap('B');
  ASSERT_EQ(window.document()->blockCount(), 31);
  EXPECT_TRUE(window.viewport()->rect().contains(window.cursorRect()))
      << "caret drawn at y " << window.cursorRect().top() << " of " << window.viewport()->height();
  const platform::Rect frame = desktop.application().windowRect();
  const std::optional<platform::Rect> located = desktop.windows().caretLocation(desktop.application().handle());
  ASSERT_TRUE(located.has_value());
  EXPECT_GE(located->top, frame.top);
  EXPECT_LE(located->bottom, frame.bottom);
}

// A key that the hook swallows and that changes nothing (the second letter
// of many phonetic syllables) still shows at once: the caret is drawn
// afresh, not whenever its blinking comes round.
TEST_F(TypingWindowTest, EveryKeyRedrawsTheCaretAtOnce) {
  desktop.keyboard().installHook([&](int code, std::uintptr_t message, const KeyboardEvent& event) -> std::intptr_t {
    if (event.vkCode == 'O') return 1;
    return desktop.keyboard().callNextHook(1, code, message, event);
  });
  window.activateWindow();
  window.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClicks(&window, "k");
  QApplication::processEvents();
  struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } count;
  window.viewport()->installEventFilter(&count);
  for (int i = 0; i < 3; ++i) {
    count.paints = 0;
    QTest::keyClick(&window, Qt::Key_O);
    QApplication::processEvents();
    EXPECT_GE(count.paints, 1) << i;
  }
  EXPECT_EQ(desktop.application().text(), u"k");
}

// A window of the program shown meanwhile may have taken the desktop's
// front while Qt kept the focus here; the next key typed here brings the
// application back to the front, where the caret services look.
TEST_F(TypingWindowTest, AKeyTypedHereBringsTheApplicationToTheFront) {
  platform::Windows& windows = *platform::services().windows;
  const platform::WindowHandle bar = windows.createWindow(u"TSulipDirectHWND", u"Sulip", 0, 0, {0, 0, 300, 30});
  windows.setForegroundWindow(bar);
  QTest::keyClick(&window, Qt::Key_A);
  EXPECT_EQ(windows.foregroundWindow(), desktop.application().handle());
  EXPECT_EQ(desktop.application().text(), u"a");
}

TEST_F(TypingWindowTest, ActivatingBringsTheApplicationToTheFrontWhereItIsDrawn) {
  platform::Windows& windows = *platform::services().windows;
  const platform::WindowHandle bar = windows.createWindow(u"TSulipDirectHWND", u"Sulip", 0, 0, {0, 0, 300, 30});
  windows.setForegroundWindow(bar);
  window.move(300, 200);
  QApplication::processEvents();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&window, &activate);
  EXPECT_EQ(windows.foregroundWindow(), desktop.application().handle());
  // The caret is located on the screen where the window draws it.
  const QRect drawn(window.viewport()->mapToGlobal(window.cursorRect().topLeft()), window.cursorRect().size());
  const std::optional<platform::Rect> located = windows.caretLocation(desktop.application().handle());
  ASSERT_TRUE(located.has_value());
  EXPECT_EQ(located->left, drawn.left());
  EXPECT_EQ(located->top, drawn.top());
}

}  // namespace
}  // namespace sulip::test
