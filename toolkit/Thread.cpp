#include "toolkit/Thread.h"

#include <system_error>
#include <thread>
#include <utility>

#include "toolkit/Application.h"
#include "toolkit/MessageQueue.h"
#include "toolkit/ThreadError.h"
#include "toolkit/WorkerRegistry.h"

namespace sulip::toolkit {

namespace {

// The worker whose execute() runs on this thread, if any.
thread_local Thread* currentWorker = nullptr;

}  // namespace

std::shared_ptr<WorkerRegistry> Thread::currentRegistry() {
  if (currentWorker != nullptr) return currentWorker->registry_;
  return Application::current().registry_;
}

void Thread::start(std::unique_ptr<Thread> worker) {
  std::shared_ptr<MessageQueue> queue;
  std::shared_ptr<WorkerRegistry> registry;
  if (currentWorker != nullptr) {
    queue = currentWorker->queue_;
    registry = currentWorker->registry_;
  } else {
    Application& app = Application::current();
    queue = app.queue_;
    registry = app.registry_;
  }
  registry->enter(*worker);
  worker->queue_ = std::move(queue);
  worker->registry_ = registry;
  if (registry->handToIdleThread(*worker)) {
    // The idle thread owns it now and may already have released it.
    worker.release();
    return;
  }
  registry->threadStarting();
  try {
    std::thread(&Thread::systemThreadMain, registry, worker.get()).detach();
  } catch (const std::system_error& e) {
    registry->threadNotStarted();
    registry->leave(*worker);
    worker.reset();  // gone before the registry may report no live workers
    registry->released();
    throw ThreadError(std::string("Thread creation error: ") + e.what());
  }
  // From here on the worker owns itself and may already be gone.
  worker.release();
}

void Thread::synchronize(const std::function<void()>& task) {
  if (currentWorker != nullptr) {
    currentWorker->queue_->synchronize(task);
  } else {
    Application::current().queue_->synchronize(task);
  }
}

void Thread::postHandOver(std::function<void()> task) {
  if (currentWorker != nullptr) {
    currentWorker->queue_->postHandOver(std::move(task));
  } else {
    Application::current().queue_->postHandOver(std::move(task));
  }
}

SystemThreadCounts Thread::systemThreads() { return currentRegistry()->systemThreads(); }

void Thread::setIdleRetirement(std::chrono::milliseconds after) { currentRegistry()->setIdleRetirement(after); }

void Thread::systemThreadMain(std::shared_ptr<WorkerRegistry> registry, Thread* first) {
  // The registry outlives the workers run here: this thread holds it.
  for (Thread* worker = first; worker != nullptr; worker = registry->nextWorker()) run(worker);
}

void Thread::run(Thread* self) {
  currentWorker = self;
  try {
    self->execute();
  } catch (...) {
    // The worker ends quietly; its failure is nobody's to show.
  }
  currentWorker = nullptr;
  WorkerRegistry& registry = *self->registry_;
  registry.leave(*self);
  delete self;
  registry.released();
}

}  // namespace sulip::toolkit
