#pragma once
// UI Automation over the system's automation core: the in-process
// automation object, asked for the focused element's text pattern and the
// screen rectangles of its first selection's character.

#include <mutex>

#include "platform/UIAutomation.h"

namespace sulip::platform::win32 {

namespace uia {
struct IUIAutomation;
}

class Win32UIAutomation final : public UIAutomation {
 public:
  Win32UIAutomation() = default;
  ~Win32UIAutomation() override;
  Win32UIAutomation(const Win32UIAutomation&) = delete;
  Win32UIAutomation& operator=(const Win32UIAutomation&) = delete;

  // CoCreateInstance of the automation object on the calling thread, which
  // keeps COM for the program's life. A second call answers as the first.
  std::int32_t create() override;
  // Safe on any thread: the automation object is free-threaded.
  std::optional<UiaFocusedElement> focusedElement() const override;

 private:
  mutable std::mutex mutex_;
  uia::IUIAutomation* automation_ = nullptr;
  std::int32_t created_ = 0;
  bool tried_ = false;
};

}  // namespace sulip::platform::win32
