#include "toolkit/Application.h"

#include <utf8.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/Services.h"
#include "platform/Shell.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/MessageQueue.h"
#include "toolkit/TimerQueue.h"
#include "toolkit/WorkerRegistry.h"

namespace sulip::toolkit {

namespace {

std::atomic<Application*> currentApplication{nullptr};

// Invalid UTF-8 in a message becomes U+FFFD rather than failing the box.
std::u16string fromUtf8(const char* text) {
  const std::string valid = utf8::replace_invalid(std::string(text), 0xFFFD);
  return utf8::utf8to16(valid);
}

std::u16string messageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return fromUtf8(e.what());
  } catch (...) {
    return std::u16string(Application::kUnknownErrorText);
  }
}

}  // namespace

Application::Application()
    : queue_(std::make_shared<MessageQueue>(std::this_thread::get_id())),
      registry_(std::make_shared<WorkerRegistry>()),
      timers_(std::make_shared<TimerQueue>()) {
  Application* none = nullptr;
  if (!currentApplication.compare_exchange_strong(none, this)) {
    throw std::logic_error("An application object exists already.");
  }
  // Ends a wait of processMessagesUntilWorkersEnd once the workers are gone.
  registry_->setEmptiedListener([queue = queue_, waiting = waitingForWorkers_] {
    if (waiting->load()) queue->wake();
  });
}

Application::~Application() {
  queue_->setArrivalListener(nullptr);
  while (!forms_.empty()) forms_.pop_back();
  shutdownThreads(kShutdownWait);
  currentApplication.store(nullptr);
}

Application& Application::current() {
  Application* app = currentApplication.load();
  if (app == nullptr) {
    throw std::logic_error("No application object exists.");
  }
  return *app;
}

bool Application::exists() { return currentApplication.load() != nullptr; }

std::thread::id Application::guiThread() const { return queue_->guiThread(); }

std::u16string Application::title() const {
  if (!title_.empty()) {
    return title_;
  }
  return platform::services().shell->executablePath().stem().u16string();
}

void Application::run() {
  requireGuiThread("run");
  StartUpReports::loopRuns();
  while (!terminated_) {
    handleMessage();
  }
}

namespace {

std::uint64_t now() { return platform::services().clock->tickCount(); }

// The longest single wait while a timer is armed on a clock that does not
// move by itself: a test may move it from another thread, so the timers
// are looked at again. A real clock's wait lasts until the due time, so an
// idle program wakes only when a timer is due.
constexpr std::uint64_t kLongestManualClockWait = 50;

std::uint64_t waitUntilDue(std::uint64_t due, std::uint64_t current) {
  const std::uint64_t untilDue = due > current ? due - current : 0;
  if (platform::services().clock->movesWithRealTime()) return untilDue;
  return std::min(untilDue, kLongestManualClockWait);
}

}  // namespace

template <class Work>
auto Application::runQueuedWork(Work&& work) {
  const QueuedWork queued;
  return work();
}

void Application::handleMessage() {
  requireGuiThread("handleMessage");
  for (;;) {
    if (std::optional<Task> task = queue_->takeBefore(UINT64_MAX)) {
      runQueuedWork([&] { runGuarded(*task); });
      return;
    }
    if (queue_->takeQuitIfIdle()) {
      terminated_ = true;
      return;
    }
    const std::optional<std::uint64_t> due = timers_->nextDue();
    if (!due) {
      // Woken early when a timer is armed meanwhile.
      if (waitFor(std::chrono::hours(24))) return;
      continue;
    }
    const std::uint64_t current = now();
    if (runQueuedWork([&] { return timers_->fireOne(current); })) return;
    if (waitFor(std::chrono::milliseconds(waitUntilDue(*due, current)))) return;
  }
}

bool Application::waitFor(std::chrono::milliseconds limit) {
  if (EventLoopHost* host = host_.load()) {
    host->waitAndDispatch(limit);
    return true;
  }
  queue_->waitPendingFor(limit);
  return false;
}

void Application::setEventLoopHost(EventLoopHost* host) {
  requireGuiThread("setEventLoopHost");
  host_ = host;
  if (host == nullptr) {
    queue_->setArrivalListener(nullptr);
  } else {
    queue_->setArrivalListener([host] { host->wakeUp(); });
  }
}

void Application::processMessages() {
  requireGuiThread("processMessages");
  // A handler may itself process messages; taking one message at a time
  // from the shared queue keeps the order across such nested calls.
  const std::uint64_t limit = queue_->nextSerial();
  while (std::optional<Task> task = queue_->takeBefore(limit)) {
    runQueuedWork([&] { runGuarded(*task); });
  }
  if (queue_->takeQuitIfIdle()) {
    terminated_ = true;
    return;
  }
  if (platform::servicesInstalled()) runQueuedWork([this] { return timers_->fireDue(&now); });
}

void Application::processHandOvers() {
  requireGuiThread("processHandOvers");
  const std::uint64_t limit = queue_->nextSerial();
  while (std::optional<Task> task = queue_->takeHandOverBefore(limit)) {
    runQueuedWork([&] { runGuarded(*task); });
  }
}

void Application::processMessagesUntilWorkersEnd() {
  requireGuiThread("processMessagesUntilWorkersEnd");
  // The longest wait between two looks, in case a wake-up is missed.
  constexpr std::chrono::milliseconds kLookAgain{20};
  waitingForWorkers_->store(true);
  processMessages();
  while (registry_->liveCount() > 0 && !terminated()) {
    // A worker that hands work over queues a message; the last one to end
    // wakes the queue.
    if (queue_->pendingCount() == 0) queue_->waitPendingFor(kLookAgain);
    processMessages();
  }
  waitingForWorkers_->store(false);
}

void Application::waitMessage() {
  requireGuiThread("waitMessage");
  queue_->waitPending();
}

void Application::terminate() { queue_->requestQuit(); }

void Application::post(Task task) { queue_->post(std::move(task)); }

void Application::postHandOver(Task task) { queue_->postHandOver(std::move(task)); }

void Application::wake() { queue_->wake(); }

Form& Application::adoptForm(std::unique_ptr<Form> form) {
  forms_.push_back(std::move(form));
  return *forms_.back();
}

void Application::runGuarded(const Task& handler) {
  try {
    handler();
  } catch (...) {
    showException(std::current_exception());
  }
}

void Application::showException(const std::exception_ptr& error) {
  const std::u16string text = messageOf(error);
  try {
    showMessageBox(text, title(), platform::mb::kOk | platform::mb::kIconError);
  } catch (...) {
    // A box that cannot be shown leaves nothing to report to; the loop
    // must carry on regardless.
  }
}

bool Application::shutdownThreads(std::chrono::milliseconds limit) {
  // Closing the registry first marks the waiting workers as terminated
  // before the dropped hand-overs wake them.
  registry_->close();
  queue_->closeHandOvers();
  return registry_->waitUntilEmpty(limit);
}

std::size_t Application::liveThreadCount() const { return registry_->liveCount(); }

void Application::requireGuiThread(const char* operation) const {
  if (!queue_->onGuiThread()) {
    throw std::logic_error(std::string(operation) + " must be called on the GUI thread.");
  }
}

}  // namespace sulip::toolkit
