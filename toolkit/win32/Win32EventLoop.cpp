#include "toolkit/win32/Win32EventLoop.h"

#include <algorithm>

namespace sulip::toolkit::win32 {

Win32EventLoop::Win32EventLoop(Application& application)
    : application_(application), wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  application_.setEventLoopHost(this);
}

Win32EventLoop::~Win32EventLoop() {
  // After this no thread calls wakeUp any more.
  application_.setEventLoopHost(nullptr);
  CloseHandle(wake_);
}

void Win32EventLoop::run() { application_.run(); }

void Win32EventLoop::pump() {
  dispatchPending();
  application_.processMessages();
  dispatchPending();
}

void Win32EventLoop::dispatchPending() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      application_.terminate();
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32EventLoop::waitAndDispatch(std::chrono::milliseconds limit) {
  const DWORD wait = static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(limit.count(), 0, INFINITE - 1));
  // MWMO_INPUTAVAILABLE: messages already seen but not taken count too.
  MsgWaitForMultipleObjectsEx(1, &wake_, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  dispatchPending();
}

void Win32EventLoop::wakeUp() { SetEvent(wake_); }

}  // namespace sulip::toolkit::win32
