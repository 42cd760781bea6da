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
  window.synchronize();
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
