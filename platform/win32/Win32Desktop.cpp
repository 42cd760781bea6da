#include "platform/win32/Win32Desktop.h"

namespace sulip::platform::win32 {

namespace {
constexpr std::int32_t kClassNotRegistered = static_cast<std::int32_t>(0x80040154);  // REGDB_E_CLASSNOTREG
}

std::int32_t UnavailableUIAutomation::create() { return kClassNotRegistered; }

std::optional<UiaFocusedElement> UnavailableUIAutomation::focusedElement() const { return std::nullopt; }

Win32Desktop::Win32Desktop() {
  previous_ = install(servicesOf(*this));
}

Win32Desktop::~Win32Desktop() { install(previous_); }

}  // namespace sulip::platform::win32
