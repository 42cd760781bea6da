#pragma once
// The small services: environment variables, message boxes and the clock.

#include "platform/Services.h"

namespace sulip::platform::win32 {

class Win32Environment final : public Environment {
 public:
  std::u16string get(std::u16string_view name) const override;  // GetEnvironmentVariableW
};

class Win32MessageBoxes final : public MessageBoxes {
 protected:
  // MessageBoxW owned by the placement's window, kept on top of other
  // programs' windows. It comes to the front with the keys, unless it is a
  // background report: then the window in front keeps them, whichever it
  // is, until the user clicks the box or goes to another window, and gets
  // them back when the box is answered. Meanwhile every other window of
  // the program is disabled, as a task-modal box disables its thread's
  // windows. A box shown while another stands is owned by it and stands
  // above it.
  int present(std::u16string_view text, std::u16string_view caption, unsigned flags,
              const Placement& placement) override;
};

class Win32Clock final : public Clock {
 public:
  std::uint64_t tickCount() const override;  // GetTickCount64
  bool movesWithRealTime() const override { return true; }
};

}  // namespace sulip::platform::win32
