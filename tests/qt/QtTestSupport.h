#pragma once
// The one QApplication of the Qt tests, on the offscreen platform unless
// the environment names another, and what the tests of its boxes share.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

#include "platform/Services.h"
#include "toolkit/qt/QtMessageBoxes.h"

namespace sulip::test {

inline QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Qt's message boxes installed as the platform's while it lives.
class QtBoxesInstalled {
 public:
  QtBoxesInstalled() {
    platform::Services services = platform::services();
    services.messageBoxes = &boxes;
    previous_ = platform::install(services);
  }
  ~QtBoxesInstalled() { platform::install(previous_); }
  QtBoxesInstalled(const QtBoxesInstalled&) = delete;
  QtBoxesInstalled& operator=(const QtBoxesInstalled&) = delete;

  toolkit::qt::QtMessageBoxes boxes;

 private:
  platform::Services previous_;
};

// The box standing with that text; null while none does.
inline QMessageBox* standingBox(const QString& text) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = dynamic_cast<QMessageBox*>(widget);
    if (box != nullptr && box->isVisible() && box->text() == text) return box;
  }
  return nullptr;
}

// Answers the box with that text by its OK button, when it still stands:
// whatever went wrong before, the test can end.
inline void answerIfStanding(const QString& text) {
  if (QMessageBox* box = standingBox(text)) box->button(QMessageBox::Ok)->click();
}

}  // namespace sulip::test
