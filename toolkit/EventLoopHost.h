#pragma once
// Another event loop sharing the GUI thread with the application's message
// loop: the window system's loop (Qt's on Linux). While one is installed,
// the application waits for messages by letting the host handle its own
// events rather than by blocking, so that windows keep drawing and
// answering clicks, also inside a nested (modal) loop; every message or
// quit request queued wakes the host.

#include <chrono>
#include <optional>

namespace sulip::toolkit {

class EventLoopHost {
 public:
  virtual ~EventLoopHost() = default;

  // Any thread: a message or a quit request was queued. Makes a
  // waitForEvents in progress, or the next one, return.
  virtual void wake() = 0;

  // GUI thread: handles the host's pending events, blocking until at least
  // one has arrived when none is pending (a wake counts as one), or until
  // `limit` has passed when one is given.
  virtual void waitForEvents(std::optional<std::chrono::milliseconds> limit) = 0;
};

}  // namespace sulip::toolkit
