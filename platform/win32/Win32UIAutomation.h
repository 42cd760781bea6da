#pragma once
// UI Automation over the system's automation core: the in-process
// automation object, asked for the focused element's text pattern and the
// screen rectangles of its first selection's character.
//
// The object lives in the multithreaded apartment, where the placement
// workers call it: it is made, called and released only on threads of that
// apartment, which the object keeps open for as long as it lives. A caller
// in a single-threaded apartment (the GUI thread) has its call made on a
// thread of the multithreaded apartment, as COM allows no direct call from
// there.

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/UIAutomation.h"

namespace sulip::platform::win32 {

namespace uia {
struct IUIAutomation;
}

class Win32UIAutomation final : public UIAutomation {
 public:
  // Makes the automation object into `object`, on a thread of the
  // multithreaded apartment; returns the HRESULT.
  using Maker = std::function<std::int32_t(void** object)>;

  // The system's automation object (CoCreateInstance of CUIAutomation).
  Win32UIAutomation();
  // An object of the maker's (for tests): it is called through the
  // IUIAutomation layout.
  explicit Win32UIAutomation(Maker maker);
  ~Win32UIAutomation() override;
  Win32UIAutomation(const Win32UIAutomation&) = delete;
  Win32UIAutomation& operator=(const Win32UIAutomation&) = delete;

  // Makes the automation object in the multithreaded apartment, whatever
  // the calling thread's. A second call answers as the first.
  std::int32_t create() override;
  // Any thread; the object is called in the multithreaded apartment.
  std::optional<UiaFocusedElement> focusedElement() const override;

 private:
  Maker maker_;
  mutable std::mutex mutex_;
  uia::IUIAutomation* automation_ = nullptr;
  // The CoIncrementMTAUsage cookie that keeps the apartment open.
  void* apartmentUsage_ = nullptr;
  std::int32_t created_ = 0;
  bool tried_ = false;
};

}  // namespace sulip::platform::win32
