#pragma once
// Runs the toolkit application's message loop and the thread's Win32
// message queue together on the GUI thread.
//
// The toolkit's loop leads: Application::run (and every nested modal loop)
// takes toolkit messages, and whenever it would wait it dispatches the
// thread's window messages instead, blocking in MsgWaitForMultipleObjectsEx
// until a window message or the next timer's due time. So the low-level
// keyboard hook, which is called only while its thread takes messages,
// keeps running inside every modal loop too. WM_QUIT ends the
// application's loop.
//
// The system's own modal loops (a message box, an open menu, a window
// being moved) take the thread's window messages but know nothing of the
// toolkit's: so a hidden window of the loop's own stands for them there.
// Each toolkit message is announced to it by a posted message, and the
// toolkit's next timer by a system timer; whichever loop dispatches them,
// the window runs the toolkit's pending messages and due timers.

#include <atomic>
#include <chrono>

#include "toolkit/Application.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

class Win32EventLoop final : public EventLoopHost {
 public:
  // Installs itself as the application's event-loop host. GUI thread.
  explicit Win32EventLoop(Application& application);
  ~Win32EventLoop() override;
  Win32EventLoop(const Win32EventLoop&) = delete;
  Win32EventLoop& operator=(const Win32EventLoop&) = delete;

  // The application's loop, with the window messages dispatched
  // meanwhile, until termination.
  void run();
  // One turn that never waits: the window messages pending, the toolkit
  // messages pending, then the window messages again.
  void pump();

  void waitAndDispatch(std::chrono::milliseconds limit) override;
  void wakeUp() override;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void dispatchPending();
  // The toolkit's pending messages and due timers, with the system timer
  // set for the next one before and after.
  void serveToolkit();
  // Sets the system timer for the toolkit's next timer; none when no
  // timer is armed.
  void armTimer();

  Application& application_;
  HWND window_ = nullptr;
  // A wake message is on its way: one is enough for any number of wakes.
  std::atomic<bool> wakePosted_{false};
};

}  // namespace sulip::toolkit::win32
