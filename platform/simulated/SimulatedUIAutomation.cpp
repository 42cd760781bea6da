/*
 * Reports the test-set focused element only after a successful create. create returns the scripted
 * HRESULT and counts its calls.
 */
#include "platform/simulated/SimulatedUIAutomation.h"

namespace sulip::platform {

std::int32_t SimulatedUIAutomation::create() {
  std::lock_guard lock(mutex_);
  ++createCalls_;
  // A non-negative HRESULT counts as success. A later failing create clears the state again,
  // hiding the element.
  created_ = createResult_ >= 0;
  return createResult_;
}

std::optional<UiaFocusedElement> SimulatedUIAutomation::focusedElement() const {
  std::lock_guard lock(mutex_);
  if (!created_) return std::nullopt;
  return focused_;
}

void SimulatedUIAutomation::setCreateResult(std::int32_t hresult) {
  std::lock_guard lock(mutex_);
  createResult_ = hresult;
}

void SimulatedUIAutomation::setFocusedElement(std::optional<UiaFocusedElement> element) {
  std::lock_guard lock(mutex_);
  focused_ = std::move(element);
}

int SimulatedUIAutomation::createCalls() const {
  std::lock_guard lock(mutex_);
  return createCalls_;
}

}  // namespace sulip::platform
