#pragma once
// Runs the toolkit application's message loop and Qt's event loop together
// on the GUI thread.
//
// The toolkit's loop leads: Application::run (and every nested modal loop)
// takes toolkit messages, and whenever it would wait it lets Qt handle its
// events instead, blocking inside Qt until a Qt event, a toolkit message or
// the next timer's due time; a message, quit request or wake-up queued from
// any thread posts a wake-up event to Qt. So terminate() ends the loop as
// before, and a test still pumps deterministically with
// Application::processMessages() and QCoreApplication::processEvents().

#include <QObject>

#include <atomic>
#include <chrono>

#include "toolkit/Application.h"

namespace sulip::toolkit::qt {

class QtEventLoop final : public EventLoopHost {
 public:
  // Installs itself as the application's event-loop host; a QApplication
  // must exist. GUI thread.
  explicit QtEventLoop(Application& application);
  // Gives the application back its own waits.
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  // The application's loop, with Qt's events handled meanwhile, until
  // termination.
  void run();

  // One deterministic turn for tests, never waiting: Qt's pending events,
  // the toolkit messages pending, then Qt's again.
  void pump();

  void waitAndDispatch(std::chrono::milliseconds limit) override;
  void wakeUp() override;

 private:
  class WakeReceiver;

  Application& application_;
  std::atomic<bool> wakePending_{false};
  WakeReceiver* receiver_;
};

}  // namespace sulip::toolkit::qt
