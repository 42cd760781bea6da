#include "toolkit/win32/Win32EventLoop.h"

#include <algorithm>

#include "platform/Services.h"
#include "toolkit/TimerQueue.h"

namespace sulip::toolkit::win32 {

namespace {

constexpr wchar_t kLoopClass[] = L"SulipEventLoop";
// Posted to the loop's window: the toolkit has something to do.
constexpr UINT kWake = WM_APP + 0x53;
constexpr UINT_PTR kTimerId = 1;

}  // namespace

Win32EventLoop::Win32EventLoop(Application& application) : application_(application) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Win32EventLoop::procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kLoopClass;
  RegisterClassExW(&windowClass);
  // A message-only window: never shown, but served by every loop that
  // takes the thread's messages.
  window_ = CreateWindowExW(0, kLoopClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  application_.setEventLoopHost(this);
}

Win32EventLoop::~Win32EventLoop() {
  // After this no thread calls wakeUp any more.
  application_.setEventLoopHost(nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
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
  // MWMO_INPUTAVAILABLE: messages already seen but not taken count too. A
  // wake is a posted message, so it ends the wait as well.
  MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  dispatchPending();
}

void Win32EventLoop::wakeUp() {
  if (!wakePosted_.exchange(true)) PostMessageW(window_, kWake, 0, 0);
}

void Win32EventLoop::serveToolkit() {
  // Armed before the work runs as well: work that opens a message box runs
  // the box's loop inside this call, and the toolkit's timers go on there.
  armTimer();
  application_.processMessages();
  armTimer();
}

void Win32EventLoop::armTimer() {
  const std::optional<std::uint64_t> due = application_.timerQueue()->nextDue();
  if (application_.terminated() || !due || !platform::servicesInstalled()) {
    KillTimer(window_, kTimerId);
    return;
  }
  const std::uint64_t now = platform::services().clock->tickCount();
  const std::uint64_t wait = *due > now ? *due - now : 0;
  SetTimer(window_, kTimerId, static_cast<UINT>(std::clamp<std::uint64_t>(wait, USER_TIMER_MINIMUM, 0x7FFFFFFF)),
           nullptr);
}

LRESULT CALLBACK Win32EventLoop::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32EventLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && (message == kWake || (message == WM_TIMER && wParam == kTimerId))) {
    if (message == kWake) self->wakePosted_ = false;
    self->serveToolkit();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sulip::toolkit::win32
