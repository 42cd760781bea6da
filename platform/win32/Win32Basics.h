#pragma once
// The small services: environment variables, message boxes and the clock.

#include "platform/Services.h"

namespace sulip::platform::win32 {

class Win32Environment final : public Environment {
 public:
  std::u16string get(std::u16string_view name) const override;  // GetEnvironmentVariableW
};

class Win32MessageBoxes final : public MessageBoxes {
 public:
  // MessageBoxW without an owner, kept on top of other programs' windows:
  // the program has no main window of its own to own it.
  int show(std::u16string_view text, std::u16string_view caption, unsigned flags) override;
};

class Win32Clock final : public Clock {
 public:
  std::uint64_t tickCount() const override;  // GetTickCount64
  bool movesWithRealTime() const override { return true; }
};

}  // namespace sulip::platform::win32
