/*
 * Installs the desktop's services on construction and restores the earlier ones on destruction.
 */
#include "platform/win32/Win32Desktop.h"

namespace sulip::platform::win32 {

Win32Desktop::Win32Desktop() {
  previous_ = install(servicesOf(*this));
}

Win32Desktop::~Win32Desktop() { install(previous_); }

}  // namespace sulip::platform::win32
