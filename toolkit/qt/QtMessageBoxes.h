#pragma once
// The platform's message boxes drawn by Qt, for the program on a real
// desktop. While a box is open the toolkit's messages keep running (as
// they do under a Windows message box), when the application's loop is
// there to run them.

#include "platform/Services.h"

namespace sulip::toolkit::qt {

class QtMessageBoxes final : public platform::MessageBoxes {
 protected:
  // Modal to the whole application: no other window of it takes input
  // while the box stands.
  int present(std::u16string_view text, std::u16string_view caption, unsigned flags,
              const Placement& placement) override;
};

}  // namespace sulip::toolkit::qt
