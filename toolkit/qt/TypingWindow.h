#pragma once
// The application a person types into on the simulated desktop: a plain
// text area that stands for the focused application's edit box.
//
// It never edits its own text. Each key press and release becomes a
// physical key event of the simulated keyboard (virtual key, scan code and
// flags as Windows gives them), so it passes through the keyboard hook
// chain as on Windows; the area then shows the application's text and
// caret, which hold what the key typed and what the engines injected. Its
// place on the screen and its caret are reported to the application, so
// the caret services find the caret where it is drawn.

#include <QPlainTextEdit>
#include <QTimer>

namespace sulip::platform {
class SimulatedApplication;
class SimulatedKeyboard;
}  // namespace sulip::platform

namespace sulip::toolkit::qt {

class TypingWindow : public QPlainTextEdit {
 public:
  TypingWindow(platform::SimulatedKeyboard& keyboard, platform::SimulatedApplication& application,
               QWidget* parent = nullptr);

  // Shows the application's text and caret and reports where they are
  // drawn; also run on a short timer for text injected outside a key event.
  void synchronize();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void reportGeometry();

  platform::SimulatedKeyboard& keyboard_;
  platform::SimulatedApplication& application_;
  QTimer refresh_;
};

}  // namespace sulip::toolkit::qt
