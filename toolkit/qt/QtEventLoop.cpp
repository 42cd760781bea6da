#include "toolkit/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>

#include "toolkit/Application.h"
#include "toolkit/EventLoopHost.h"

namespace sulip::toolkit::qt {

namespace {

// The wake-up event; it needs no handler, its arrival ends Qt's wait.
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class WakeReceiver : public QObject {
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

}  // namespace

class QtEventLoop::Host final : public EventLoopHost {
 public:
  Host() : receiver_(new WakeReceiver(wakePending_)) {}

  // GUI thread. A worker may still hold the host for a moment after it was
  // uninstalled; it then finds no receiver and posts nothing.
  void detach() {
    std::lock_guard lock(mutex_);
    delete receiver_;
    receiver_ = nullptr;
  }

  void wake() override {
    // One wake-up in flight is enough: a burst of posts from a worker
    // must not flood Qt's queue.
    if (wakePending_.exchange(true)) return;
    std::lock_guard lock(mutex_);
    if (receiver_ != nullptr) QCoreApplication::postEvent(receiver_, new QEvent(kWakeEvent));
  }

  void waitForEvents(std::optional<std::chrono::milliseconds> limit) override {
    // A timer's own event ends the wait when nothing else arrives first.
    QTimer deadline;
    if (limit) {
      deadline.setSingleShot(true);
      deadline.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(limit->count(), INT32_MAX)));
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

 private:
  std::atomic<bool> wakePending_{false};
  std::mutex mutex_;
  WakeReceiver* receiver_;
};

QtEventLoop::QtEventLoop(Application& application)
    : application_(application), host_(std::make_shared<Host>()) {
  if (QCoreApplication::instance() == nullptr) {
    throw std::logic_error("The Qt event loop needs a QApplication.");
  }
  application_.setEventLoopHost(host_);
}

QtEventLoop::~QtEventLoop() {
  application_.setEventLoopHost(nullptr);
  host_->detach();
}

void QtEventLoop::run() { application_.run(); }

void QtEventLoop::pump() {
  // Qt first, so that a click forwarded now queues its toolkit work, then
  // the toolkit, then Qt again to draw what the messages changed.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  application_.processMessages();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace sulip::toolkit::qt
