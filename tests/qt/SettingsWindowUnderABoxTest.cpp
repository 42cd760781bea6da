// The settings window as Qt draws it while "Please restart Sulip." stands
// over it: none of its controls takes a click, a key, an input method's
// text or the wheel, what they show stays what the window's model holds,
// and a click that gives the window the keys leaves them with the box,
// which Return answers. Qt's offscreen platform, and an X display by
// qt_boxes_under_x_test.sh.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "core/GlobalObjects.h"
#include "ui/SettingsWindow.h"

namespace sulip::test {
namespace {

class SettingsWindowUnderABox : public ScreenshotFixture {
 protected:
  SettingsWindowUnderABox() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    globals.emplace();
  }
  ~SettingsWindowUnderABox() override {
    if (_wndSettings != nullptr) _wndSettings->close();
    _wndSettings = nullptr;
  }

  template <class W>
  W* peerNamed(const char* name) {
    return ui.peerOf(*_wndSettings)->findChild<W*>(QString::fromLatin1(name));
  }

  QtBoxesInstalled installed;
};

// A turn of the wheel over the widget, as the window system delivers it.
void turnWheel(QWidget& widget, int angle) {
  const QPointF at = QRectF(widget.rect()).center();
  QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &wheel);
}

// A click at a point of the widget, on its window: where Qt finds the
// widget under the pointer.
void clickOn(QWidget& widget, QPoint at) {
  QWindow* window = widget.window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, widget.mapTo(widget.window(), at));
}

TEST_F(SettingsWindowUnderABox, NoControlTakesInputAndEachShowsWhatTheWindowHolds) {
  openSettingsWindow();
  TwndSettings& w = *_wndSettings;
  // A change that asks for a restart, made before; the appearance page in
  // front with the style list, the fading delay and the opacity.
  w.optModernSuggestionBar->click();
  w.btnUI->click();
  QApplication::processEvents();
  auto* style = peerNamed<QComboBox>("optThemeSelector");
  auto* delay = peerNamed<QSpinBox>("spinITime");
  auto* opacity = peerNamed<QSlider>("trackAppOpacity");
  auto* apply = peerNamed<QWidget>("btnApplySettings");
  ASSERT_TRUE(style != nullptr && delay != nullptr && opacity != nullptr && apply != nullptr);
  ASSERT_TRUE(style->isVisible() && delay->isVisible() && opacity->isVisible());

  const struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"a click on the style list", [&] { clickOn(*style, style->rect().center()); }},
      {"the Down key on the style list", [&] { QTest::keyClick(style, Qt::Key_Down); }},
      {"the wheel over the style list", [&] { turnWheel(*style, -120); }},
      {"a click on the delay's up arrow", [&] { clickOn(*delay, QPoint(delay->width() - 6, 6)); }},
      {"the Up key in the delay", [&] { QTest::keyClick(delay, Qt::Key_Up); }},
      {"the wheel over the delay", [&] { turnWheel(*delay, 120); }},
      {"text an input method commits in the delay",
       [&] {
         QInputMethodEvent commit;
         commit.setCommitString(QStringLiteral("9"));
         QWidget* field = delay->findChild<QLineEdit*>();
         QApplication::sendEvent(field != nullptr ? field : delay, &commit);
       }},
      {"a click on the opacity's groove", [&] { clickOn(*opacity, QPoint(opacity->width() - 4, opacity->height() / 2)); }},
      {"the Right key on the opacity", [&] { QTest::keyClick(opacity, Qt::Key_Right); }},
      {"the wheel over the opacity", [&] { turnWheel(*opacity, 120); }},
  };
  const QString restart = QString::fromStdU16String(std::u16string(TwndSettings::kRestartText));
  const std::int32_t seconds = w.spinITime->value();
  bool boxStood = false, keysWithTheBox = false, answeredByReturn = false;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = standingBox(restart);
    if (box == nullptr) return;
    boxStood = true;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::u16string theme = w.optThemeSelector->text();
      const std::int32_t delaySeconds = w.spinITime->value(), percent = w.trackAppOpacity->position();
      const RegistrySettings pending = globals->pendingSettings;
      c.act();
      QApplication::processEvents();
      // Nothing taken.
      EXPECT_EQ(w.optThemeSelector->text(), theme);
      EXPECT_EQ(w.spinITime->value(), delaySeconds);
      EXPECT_EQ(w.trackAppOpacity->position(), percent);
      EXPECT_EQ(globals->pendingSettings.appTheme, pending.appTheme);
      EXPECT_EQ(globals->pendingSettings.inactiveTime, pending.inactiveTime);
      EXPECT_EQ(globals->pendingSettings.appOpacity, pending.appOpacity);
      // Shown as the window holds it.
      EXPECT_EQ(style->currentText().toStdU16String(), w.optThemeSelector->text());
      EXPECT_EQ(delay->value(), w.spinITime->value());
      EXPECT_EQ(opacity->value(), w.trackAppOpacity->position());
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    // A click on the window gives it the keys where no window manager
    // decides; they go back to the box, where Return answers it.
    ui.peerOf(w)->activateWindow();
    keysWithTheBox = QTest::qWaitFor([&] {
      return QGuiApplication::focusWindow() == box->windowHandle() && box->isActiveWindow();
    }, 2000);
    if (QWindow* focused = QGuiApplication::focusWindow()) QTest::keyClick(focused, Qt::Key_Return);
    answeredByReturn = standingBox(restart) == nullptr;
    answerIfStanding(restart);
  });
  clickOn(*apply, apply->rect().center());
  EXPECT_TRUE(boxStood);
  EXPECT_TRUE(keysWithTheBox);
  EXPECT_TRUE(answeredByReturn);
  // Answered: the window takes input again.
  QTest::keyClick(delay, Qt::Key_Up);
  EXPECT_EQ(w.spinITime->value(), seconds + 1);
  EXPECT_EQ(globals->pendingSettings.inactiveTime, seconds + 1);
}

}  // namespace
}  // namespace sulip::test
