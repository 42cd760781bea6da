/*
 * Answers each box from a queue of scripted answers, logs it, then runs the test's while-standing
 * action. One mutex guards the queue, the log and the action. present copies the action and calls
 * it only after releasing that non-recursive mutex, so the action may script answers or read log()
 * without deadlocking.
 */
#include "platform/simulated/SimulatedMessageBoxes.h"

namespace sulip::platform {

int SimulatedMessageBoxes::present(std::u16string_view text, std::u16string_view caption, unsigned flags,
                                const Placement& placement) {
  int answer;
  std::function<void()> whileStanding;
  {
    std::lock_guard lock(mutex_);
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    } else {
      // No scripted answer: Yes when the button bits select exactly the Yes/No set, OK for every
      // other button set.
      answer = (flags & mb::kButtonsMask) == mb::kYesNo ? mb::kAnswerYes : mb::kAnswerOk;
    }
    log_.push_back({std::u16string(text), std::u16string(caption), flags, answer, placement});
    whileStanding = whileStanding_;
  }
  if (whileStanding) whileStanding();
  return answer;
}

void SimulatedMessageBoxes::setWhileStanding(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  whileStanding_ = std::move(action);
}

void SimulatedMessageBoxes::scriptAnswer(int answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

std::vector<SimulatedMessageBoxes::Shown> SimulatedMessageBoxes::log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void SimulatedMessageBoxes::clearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

}  // namespace sulip::platform
