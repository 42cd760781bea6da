#include "app/win32/Win32EventLoop.h"

namespace sulip {

namespace {

// The thread message that ends a wait; it carries nothing.
constexpr UINT kWakeMessage = WM_APP + 0x51;

}  // namespace

Win32EventLoop::Win32EventLoop() : thread_(GetCurrentThreadId()) {
  // Gives the thread its message queue before anyone posts to it.
  MSG message;
  PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
}

void Win32EventLoop::waitAndDispatch(std::chrono::milliseconds limit) {
  if (!woken_.exchange(false)) {
    const auto wait = limit.count() < 0 ? 0 : static_cast<DWORD>(limit.count());
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  // PeekMessage also runs the sent messages, among them the hook's calls.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.hwnd == nullptr && message.message == kWakeMessage) continue;
    if (message.message == WM_QUIT) {
      // Ended by the system: the program's own exit path follows.
      if (toolkit::Application::exists()) toolkit::Application::current().terminate();
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32EventLoop::wakeUp() {
  woken_.store(true);
  PostThreadMessageW(thread_, kWakeMessage, 0, 0);
}

}  // namespace sulip
