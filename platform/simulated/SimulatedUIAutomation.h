#pragma once
#include <mutex>
#include <optional>

#include "platform/UIAutomation.h"

namespace sulip::platform {

// UI Automation answered by the test: the focused element is whatever the
// test sets (by default an edit field whose caret character stands at
// (10, 20), 1 by 16 pixels).
class SimulatedUIAutomation final : public UIAutomation {
 public:
  std::int32_t create() override;
  std::optional<UiaFocusedElement> focusedElement() const override;

  // Test controls.
  void setCreateResult(std::int32_t hresult);
  void setFocusedElement(std::optional<UiaFocusedElement> element);
  int createCalls() const;

 private:
  mutable std::mutex mutex_;
  std::int32_t createResult_ = 0;
  bool created_ = false;
  int createCalls_ = 0;
  std::optional<UiaFocusedElement> focused_ = UiaFocusedElement{true, std::vector<double>{10, 20, 1, 16}};
};

}  // namespace sulip::platform
