#pragma once
// The application a person types into on the simulated desktop: a plain
// text area that stands for the focused application's edit box.
//
// It never edits its own text. Each key press and release becomes a
// physical key event of the simulated keyboard (virtual key, scan code and
// flags as Windows gives them), so it passes through the keyboard hook
// chain as on Windows; the application's text then changes by what the key
// typed and what the engines injected, and the area follows each change
// the application reports, in place: the part that changed is replaced,
// nothing else is looked at, and nothing polls. Its place on the screen and
// its caret are reported to the application, so the caret services find
// the caret where it is drawn.

#include <QPlainTextEdit>

#include "platform/simulated/SimulatedApplication.h"

namespace sulip::platform {
class SimulatedKeyboard;
}  // namespace sulip::platform

namespace sulip::toolkit::qt {

class TypingWindow : public QPlainTextEdit {
 public:
  TypingWindow(platform::SimulatedKeyboard& keyboard, platform::SimulatedApplication& application,
               QWidget* parent = nullptr);
  ~TypingWindow() override;

  // Shows the application's whole text and caret afresh and reports where
  // they are drawn.
  void synchronize();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Replaces the part of the shown text that the change names.
  void follow(const platform::SimulatedApplication::Change& change);
  void showCaret();
  void showKeyTaken();
  void reportGeometry();

  platform::SimulatedKeyboard& keyboard_;
  platform::SimulatedApplication& application_;
};

}  // namespace sulip::toolkit::qt
