#include "toolkit/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace sulip::toolkit::qt {

namespace {

// The wake-up event; its arrival ends Qt's wait.
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

class QtEventLoop::WakeReceiver : public QObject {
 public:
  explicit WakeReceiver(std::atomic<bool>& pending) : pending_(pending) {}
  bool event(QEvent* event) override {
    if (event->type() == kWakeEvent) {
      pending_ = false;
      return true;
    }
    return QObject::event(event);
  }

 private:
  std::atomic<bool>& pending_;
};

QtEventLoop::QtEventLoop(Application& application) : application_(application) {
  if (QCoreApplication::instance() == nullptr) {
    throw std::logic_error("The Qt event loop needs a QApplication.");
  }
  receiver_ = new WakeReceiver(wakePending_);
  application_.setEventLoopHost(this);
}

QtEventLoop::~QtEventLoop() {
  // After this no thread calls wakeUp any more; the receiver's pending
  // wake-up goes with it.
  application_.setEventLoopHost(nullptr);
  delete receiver_;
}

void QtEventLoop::run() { application_.run(); }

void QtEventLoop::pump() {
  // Qt first, so that a click forwarded now queues its toolkit work, then
  // the toolkit, then Qt again to draw what the messages changed.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  application_.processMessages();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::waitAndDispatch(std::chrono::milliseconds limit) {
  // A timer's own event ends the wait when nothing else arrives first.
  // Precise: a coarse one may end the wait a little early, and each early
  // end is a wake-up that finds nothing due.
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  deadline.start(static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(limit.count(), 0, INT_MAX)));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtEventLoop::wakeUp() {
  // One wake-up in flight is enough: a burst of posts from a worker must
  // not flood Qt's queue.
  if (wakePending_.exchange(true)) return;
  QCoreApplication::postEvent(receiver_, new QEvent(kWakeEvent));
}

}  // namespace sulip::toolkit::qt
