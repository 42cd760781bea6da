#pragma once
// The application object: the GUI thread's message loop, the hand-over of
// work to that thread, and the error box that every dispatched event
// handler falls back on, in the manner of the class library's TApplication.
//
// The thread that constructs the Application is its GUI thread. Tests make
// the test thread the GUI thread and pump with processMessages() or
// handleMessage(); nothing in the loop sleeps or polls, so such tests are
// deterministic.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sulip::toolkit {

class Form;
class MessageQueue;
class TimerQueue;
class WorkerRegistry;

// An event loop that shares the GUI thread with the application's, such as
// the drawing side's: while the application's loop would wait, it lets the
// host handle its own events instead, so that windows are drawn and clicks
// arrive also inside showModal.
class EventLoopHost {
 public:
  virtual ~EventLoopHost() = default;
  // Handles the host's own events, waiting at most `limit` for one to come;
  // returns early once wakeUp() was called since the last return.
  virtual void waitAndDispatch(std::chrono::milliseconds limit) = 0;
  // Called from any thread when the application's loop has something to do
  // (a message, a termination request, a timer to look at).
  virtual void wakeUp() = 0;
};

class Application {
 public:
  using Task = std::function<void()>;

  // How long the destructor waits for live workers.
  static constexpr std::chrono::milliseconds kShutdownWait{2000};

  // The error box text for an exception that is not a std::exception.
  static constexpr std::u16string_view kUnknownErrorText = u"An unexpected error occurred.";

  // Becomes the current application; only one exists at a time
  // (std::logic_error otherwise).
  Application();
  // Shuts the workers down (waiting at most kShutdownWait) and stops being
  // the current application. Messages still queued are dropped unrun.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The current application; std::logic_error when there is none.
  static Application& current();
  static bool exists();

  std::thread::id guiThread() const;

  // The caption of the error box: the title set, or else the name of the
  // executable without its extension.
  std::u16string title() const;
  void setTitle(std::u16string title) { title_ = std::move(title); }

  // Runs the message loop until termination is taken. Returns at once when
  // the application has already terminated.
  void run();
  // One turn of the loop: handles the oldest pending message, or takes a
  // pending termination request when nothing else is queued, or fires the
  // earliest due timer (timers come last, as WM_TIMER does), or else waits
  // until one of the three is there. With an event-loop host, the host's
  // wait (and the events it handles) takes the place of that wait and ends
  // the turn.
  void handleMessage();
  // Handles every message that is pending when it is called, then takes a
  // termination request if nothing is left, or else fires each timer that
  // is due on the platform clock once; never waits. Messages queued
  // meanwhile wait for the next call.
  void processMessages();

  // Runs the workers' hand-overs pending when it is called, and nothing
  // else: what a key's handling inside the keyboard hook may serve (the
  // suggestions its searches found). Posted tasks and timers wait for the
  // loop, as they may show a box or wait on the disk, and the hook must
  // never wait.
  void processHandOvers();

  // Handles messages (as processMessages) until no worker is live or the
  // application has terminated: what a run that types by itself waits for
  // between two keys, so that the work each key started is done before the
  // next. Waits for the workers without polling (a worker's hand-over or
  // its end ends the wait).
  void processMessagesUntilWorkersEnd();

  // Blocks until a message or a termination request is pending, handling
  // nothing.
  void waitMessage();

  // Requests termination, callable from any thread. The request is taken by
  // the loop (or processMessages) once no message is pending, so one made
  // before run() ends the loop at its first turn.
  void terminate();
  // True once the termination request has been taken.
  bool terminated() const { return terminated_.load(); }

  // Queues a task for the GUI thread, from any thread. It runs guarded.
  void post(Task task);
  // Queues a task as a worker's synchronous hand-over would be, but with no
  // worker waiting for it: it runs guarded in queue order, and the workers'
  // shutdown drops it unrun while it is still queued. Throws ThreadError
  // once the workers are shut down.
  void postHandOver(Task task);
  // Makes a waiting loop look at its timers again; any thread.
  void wake();

  // Installs the host whose events are handled while the loop waits
  // (null: none, the loop waits on its own queue). Not owned; it must stay
  // alive while installed. GUI thread only.
  void setEventLoopHost(EventLoopHost* host);
  EventLoopHost* eventLoopHost() const { return host_.load(); }

  // The armed timers (see Timer).
  std::shared_ptr<TimerQueue> timerQueue() const { return timers_; }

  // Forms the application owns until it is destroyed (the program's
  // windows hide when closed and live until exit). Destroyed first, in
  // reverse order of adoption.
  Form& adoptForm(std::unique_ptr<Form> form);
  template <class T, class... Args>
  T& createForm(Args&&... args) {
    return static_cast<T&>(adoptForm(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // Runs an event handler; an exception it throws is shown in the error box
  // and goes no further. Every handler the toolkit dispatches runs so.
  void runGuarded(const Task& handler);
  // The error box: the exception's message (UTF-8 in what()) in a message
  // box captioned with the title, OK button and error icon. An exception
  // that is no std::exception shows kUnknownErrorText.
  void showException(const std::exception_ptr& error);

  // Ends the workers: refuses new ones, releases those whose hand-overs are
  // still queued (they see a ThreadError and terminated()), then waits at
  // most `limit` for the live ones to end. True when none is left.
  bool shutdownThreads(std::chrono::milliseconds limit);
  std::size_t liveThreadCount() const;

 private:
  friend class Thread;

  void requireGuiThread(const char* operation) const;
  // Runs a posted task, a hand-over or timers as queued work (a box they
  // show is a report).
  template <class Work>
  auto runQueuedWork(Work&& work);
  // Waits for the queue or, with a host, lets the host handle its events;
  // true in the latter case, which counts as a turn of the loop.
  bool waitFor(std::chrono::milliseconds limit);

  std::shared_ptr<MessageQueue> queue_;
  std::shared_ptr<WorkerRegistry> registry_;
  std::shared_ptr<TimerQueue> timers_;
  std::vector<std::unique_ptr<Form>> forms_;
  std::atomic<EventLoopHost*> host_{nullptr};
  std::u16string title_;
  std::atomic<bool> terminated_{false};
  // Shared with the worker registry's listener, which may outlive this.
  std::shared_ptr<std::atomic<bool>> waitingForWorkers_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace sulip::toolkit
