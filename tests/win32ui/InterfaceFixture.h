#pragma once
// A Win32 interface on the platform's Win32 services, with the toolkit's
// application and its event loop on the test thread, and a way to pump
// both until a condition holds.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ScreenCapture.h"
#include "platform/win32/Win32Desktop.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Win32EventLoop.h"
#include "toolkit/win32/Win32Interface.h"

namespace sulip::toolkit::win32 {

class InterfaceTest : public ::testing::Test {
 protected:
  InterfaceTest() : loop_(application_) {}

  // Pumps the window and toolkit messages until `done` holds or the time
  // is up; returns whether it held.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Pumps for a while, so that windows are drawn.
  void settle(std::chrono::milliseconds time = std::chrono::milliseconds(300));

  // With SULIP_CAPTURE_DIR set, saves what the screen shows of a window as
  // <dir>/<name>.bmp (the test script turns it into PNG).
  void capture(HWND window, const std::string& name);

  platform::win32::Win32Desktop desktop_;
  Application application_;
  Win32EventLoop loop_;
  Win32Interface interface_;
};

// A left click at a point of a window's client area, as the mouse makes it
// (the messages a press and release post to the window).
void clickAt(HWND window, POINT at);
// The centre of a window, in its own client coordinates.
POINT centreOf(HWND window);

}  // namespace sulip::toolkit::win32
