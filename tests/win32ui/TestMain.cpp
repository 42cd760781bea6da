#include <gtest/gtest.h>

#include "toolkit/win32/Styles.h"

int main(int argc, char** argv) {
  // Before the first window, as the program does.
  sulip::toolkit::win32::declarePerMonitorDpiAwareness();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
