// The floating bar drawn with Qt under a real pointer, on the offscreen
// platform: the pointer moved onto the language switch and a click there.

#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "QtTestSupport.h"
#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "ui/SulipDirectHWND.h"

namespace sulip::test {
namespace {

// Counts the events of one kind that reach a widget.
class EventCounter : public QObject {
 public:
  EventCounter(QObject& watched, QEvent::Type type) : type_(type) { watched.installEventFilter(this); }
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count_;
    return false;
  }

 private:
  QEvent::Type type_;
  int count_ = 0;
};

class BarPointer : public ::testing::Test {
 protected:
  BarPointer() : ui(qtApplication()), loop(application) {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    globals.emplace();
    bar.emplace();  // a bare bar: no interface start-up
    bar->switchLanguage(false);
    bar->show();
    settle(50);
  }
  ~BarPointer() override {
    QCursor::setPos(QPoint(-100, -100));
    bar.reset();
  }

  // Qt's events and the toolkit's messages for a while, as the program's
  // loop would take them. The pointer is reported where it rests at every
  // turn, as a window system reports it on a window that appears under it.
  void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    do {
      loop.pump();
      QCursor::setPos(QCursor::pos());
      QTest::qWait(5);
    } while (clock.elapsed() < milliseconds);
  }

  QWidget& buttonWidget(const char* name) {
    toolkit::qt::FormPeer* peer = ui.peerOf(*bar);
    EXPECT_NE(peer, nullptr);
    QWidget* button = peer->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr);
    return *button;
  }
  QWidget& switchWidget() { return buttonWidget("btnSwitch"); }

  platform::SimulatedDesktop desktop;
  toolkit::Application application;
  std::optional<GlobalObjects> globals;
  std::optional<TSulipDirectHWND> bar;
  toolkit::qt::QtInterface ui;
  toolkit::qt::QtEventLoop loop;
};

TEST_F(BarPointer, AClickOnTheSwitchChangesTheLanguageOnceAndTheBarStaysStill) {
  QWidget& button = switchWidget();
  QWidget& window = *button.window();
  ASSERT_TRUE(window.isVisible());
  EventCounter enters(button, QEvent::Enter);
  EventCounter hides(window, QEvent::Hide);

  // The pointer onto the switch, as a person moves it.
  const QPoint centre = button.mapToGlobal(button.rect().center());
  QCursor::setPos(centre);
  settle(100);
  ASSERT_GE(enters.count(), 1) << "the pointer never reached the switch";
  EXPECT_TRUE(bar->hasExStyle(platform::ws_ex::kNoActivate));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(window.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);

  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, button.rect().center());
  settle(100);
  EXPECT_EQ(globals->typingState, 1) << "one click, one switch";
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(bar->visible());
  EXPECT_EQ(hides.count(), 0);

  // While the pointer rests on the switch nothing happens any more.
  const int entersBefore = enters.count();
  settle(300);
  EXPECT_EQ(enters.count(), entersBefore);
  EXPECT_EQ(hides.count(), 0);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(globals->typingState, 1);

  // The pointer leaves: the bar can be activated again.
  QCursor::setPos(window.geometry().bottomRight() + QPoint(200, 200));
  settle(100);
  EXPECT_FALSE(bar->hasExStyle(platform::ws_ex::kNoActivate));
  EXPECT_FALSE(window.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(hides.count(), 0);
}

// Kept from the focus, the bar never asks for it, pointer or not, and
// gives back the focus a platform hands it all the same (the program then
// activates its typing window).
TEST_F(BarPointer, ABarKeptFromTheFocusGivesItBackToTheWindowTypedInto) {
  QWidget typedInto;
  typedInto.setGeometry(switchWidget().window()->geometry().translated(0, 300));
  typedInto.show();
  int handedBack = 0;
  ui.keepFocusAway(*bar, [&] { ++handedBack; });
  typedInto.activateWindow();
  settle(50);
  QWidget& window = *switchWidget().window();
  ASSERT_TRUE(typedInto.isActiveWindow());
  EXPECT_TRUE(window.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
  QCursor::setPos(switchWidget().mapToGlobal(switchWidget().rect().center()));
  settle(50);
  QCursor::setPos(window.geometry().bottomRight() + QPoint(200, 200));
  settle(50);
  EXPECT_FALSE(bar->hasExStyle(platform::ws_ex::kNoActivate)) << "the model as before";
  EXPECT_TRUE(window.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);

  // Made the active window all the same, as a click without a window
  // manager does: asking for it is refused while the bar is kept away.
  QApplication::setActiveWindow(&window);
  settle(50);
  EXPECT_EQ(handedBack, 1);
}

// The bar mostly is not the active window (the person types into another),
// and a button's hint shows all the same while the pointer rests on it.
TEST_F(BarPointer, AButtonsHintShowsWhileThePointerRestsOnTheInactiveBar) {
  QWidget& button = buttonWidget("btnSettings");
  QWidget typedInto;
  typedInto.setGeometry(button.window()->geometry().translated(0, 300));
  typedInto.show();
  typedInto.activateWindow();
  settle(50);
  ASSERT_FALSE(button.window()->isActiveWindow());
  QCursor::setPos(button.mapToGlobal(button.rect().center()));
  QElapsedTimer clock;
  clock.start();
  while (!QToolTip::isVisible() && clock.elapsed() < 3000) settle(50);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Settings"));
  QToolTip::hideText();
}

}  // namespace
}  // namespace sulip::test
