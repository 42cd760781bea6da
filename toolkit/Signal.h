#pragma once
// A list of listeners that observe a model object: the drawing side
// connects to learn that something it shows has changed, tests connect to
// see what happened. Listeners are called in the order they connected,
// directly and unguarded (they are observers, not event handlers).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sulip::toolkit {

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;
  using Connection = std::uint64_t;

  Connection connect(Slot slot) {
    slots_.push_back({++lastConnection_, std::move(slot)});
    return lastConnection_;
  }
  void disconnect(Connection connection) {
    std::erase_if(slots_, [&](const Entry& e) { return e.connection == connection; });
  }
  std::size_t size() const { return slots_.size(); }

  void emit(Args... args) const {
    // A copy, so that a listener may connect or disconnect while it runs.
    const std::vector<Entry> slots = slots_;
    for (const Entry& entry : slots) entry.slot(args...);
  }

 private:
  struct Entry {
    Connection connection;
    Slot slot;
  };
  std::vector<Entry> slots_;
  Connection lastConnection_ = 0;
};

}  // namespace sulip::toolkit
