#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace sulip::platform {

// Message boxes that answer from a script and keep a log of what was shown.
class SimulatedMessageBoxes final : public MessageBoxes {
 public:
  struct Shown {
    std::u16string text;
    std::u16string caption;
    unsigned flags = 0;
    int answer = 0;
    Placement placement;
  };

  // Answers for the next boxes, in order. A box without a scripted answer
  // gets its first button (OK, or Yes for a Yes/No box).
  void scriptAnswer(int answer);
  // What a person does while each box stands, before it is answered (the
  // box just logged is the last one of log()); none by default.
  void setWhileStanding(std::function<void()> action);
  std::vector<Shown> log() const;
  void clearLog();

 protected:
  int present(std::u16string_view text, std::u16string_view caption, unsigned flags,
              const Placement& placement) override;

 private:
  mutable std::mutex mutex_;
  std::deque<int> answers_;
  std::vector<Shown> log_;
  std::function<void()> whileStanding_;
};

}  // namespace sulip::platform
