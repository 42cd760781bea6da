#pragma once
// The one QApplication of the Qt tests, on the offscreen platform unless
// the environment names another.

#include <QApplication>

#include <cstdlib>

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

}  // namespace sulip::test
