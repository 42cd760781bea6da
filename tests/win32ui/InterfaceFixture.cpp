/*
 * Waits in this fixture pump the toolkit loop in 10 ms steps, pictures are saved from what the
 * screen shows, and mouse input is faked with posted messages.
 */
#include "InterfaceFixture.h"

#include <cstdlib>
#include <thread>
#include <vector>

namespace sulip::toolkit::win32 {

// done is checked before each pump, so a condition that already holds returns true without
// pumping; false comes only after a round that ends past the limit.
bool InterfaceTest::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    loop_.pump();
    Sleep(10);
  }
  return true;
}

// This always pumps for the whole time; a zero time returns at once.
void InterfaceTest::settle(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    loop_.pump();
    Sleep(10);
  }
}

void InterfaceTest::capture(HWND window, const std::string& name) {
  const char* folder = std::getenv("SULIP_CAPTURE_DIR");
  // Returns without a picture when the folder is unset or empty.
  if (folder == nullptr || *folder == '\0') return;
  settle();
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_TRUE(saveScreenRect(rect, std::filesystem::path(folder) / (name + ".bmp"))) << name;
}

// The point is in client coordinates, packed into LPARAM. The messages are posted, so they are
// handled only when a loop pumps.
void clickAt(HWND window, POINT at) {
  const LPARAM where = MAKELPARAM(at.x, at.y);
  PostMessageW(window, WM_MOUSEMOVE, 0, where);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(window, WM_LBUTTONUP, 0, where);
}

POINT centreOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  // Integer halving: a client area 101 px wide gives x = 50.
  return POINT{client.right / 2, client.bottom / 2};
}

}  // namespace sulip::toolkit::win32
