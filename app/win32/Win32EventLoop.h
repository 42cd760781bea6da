#pragma once
// The application's loop on the Windows desktop: while it would wait, the
// GUI thread takes its Windows messages instead. The system calls the
// low-level keyboard hook only while its thread takes messages, so this is
// what keeps the hook alive; the windows of the thread are served the same
// way.

#include <windows.h>

#include <atomic>

#include "toolkit/Application.h"

namespace sulip {

class Win32EventLoop final : public toolkit::EventLoopHost {
 public:
  // Made on the GUI thread, which it then serves.
  Win32EventLoop();

  void waitAndDispatch(std::chrono::milliseconds limit) override;
  void wakeUp() override;

 private:
  const DWORD thread_;
  std::atomic<bool> woken_{false};
};

}  // namespace sulip
