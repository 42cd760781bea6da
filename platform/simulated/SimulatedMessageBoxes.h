#pragma once
#include <deque>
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

  using MessageBoxes::show;
  int show(std::u16string_view text, std::u16string_view caption, unsigned flags,
           const Placement& placement) override;

  // Answers for the next boxes, in order. A box without a scripted answer
  // gets its first button (OK, or Yes for a Yes/No box).
  void scriptAnswer(int answer);
  std::vector<Shown> log() const;
  void clearLog();

 private:
  mutable std::mutex mutex_;
  std::deque<int> answers_;
  std::vector<Shown> log_;
};

}  // namespace sulip::platform
