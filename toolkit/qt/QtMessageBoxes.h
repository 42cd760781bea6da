#pragma once
// The platform's message boxes drawn by Qt, for the program on a real
// desktop. While a box is open the toolkit's messages keep running (as
// they do under a Windows message box), when the application's loop is
// there to run them.

#include "platform/Services.h"

namespace sulip::toolkit::qt {

class QtMessageBoxes final : public platform::MessageBoxes {
 protected:
  // While a box stands the program's windows take no input and stay
  // below it; the typing window, which stands for another program, takes
  // its keys as before. Boxes shown while others stand go on top.
  int present(std::u16string_view text, std::u16string_view caption, unsigned flags,
              const Placement& placement) override;
};

}  // namespace sulip::toolkit::qt
