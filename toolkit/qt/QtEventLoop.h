#pragma once
// Runs the toolkit application's message loop and Qt's event loop together
// on the GUI thread.
//
// The toolkit's loop leads: Application::run (and every nested modal loop)
// takes toolkit messages, and whenever it would wait it lets Qt handle its
// events instead, blocking inside Qt until a Qt event or a toolkit message
// arrives; a message or quit request queued from any thread posts a wake-up
// event to Qt. So terminate() ends the loop as before, and a test still
// pumps deterministically with Application::processMessages() and
// QCoreApplication::processEvents(), without run().

#include <memory>

namespace sulip::toolkit {
class Application;
}

namespace sulip::toolkit::qt {

class QtEventLoop {
 public:
  // Installs itself as the application's event-loop host; a QApplication
  // must exist.
  explicit QtEventLoop(Application& application);
  // Gives the application back its blocking waits.
  ~QtEventLoop();
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  // The application's loop, with Qt's events handled meanwhile, until
  // termination.
  void run();

  // One deterministic turn for tests, never waiting: Qt's pending events,
  // the toolkit messages pending, then Qt's again.
  void pump();

 private:
  class Host;
  Application& application_;
  std::shared_ptr<Host> host_;
};

}  // namespace sulip::toolkit::qt
