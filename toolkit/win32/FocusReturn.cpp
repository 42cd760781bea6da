/*
 * Remembers the last foreground window that belongs to another process, and brings it back once
 * the program's windows are done with the keys.
 */
#include "toolkit/win32/FocusReturn.h"

namespace sulip::toolkit::win32::focus {

namespace {

HWND& typingWindow() {
  static HWND window = nullptr;
  return window;
}

}  // namespace

bool isOwn(HWND window) {
  if (window == nullptr) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

void noteTypingWindow() {
  const HWND front = GetForegroundWindow();
  if (front != nullptr && !isOwn(front)) typingWindow() = front;
}

void giveBack() {
  const HWND front = GetForegroundWindow();
  if (front != nullptr && !isOwn(front)) return;
  const HWND target = typingWindow();
  // A window that has been destroyed or hidden since it was noted is left alone.
  if (target != nullptr && IsWindow(target) && IsWindowVisible(target)) SetForegroundWindow(target);
}

}  // namespace sulip::toolkit::win32::focus
