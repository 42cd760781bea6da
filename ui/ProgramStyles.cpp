/*
 * Registers each name of kProgramStyles with the style manager, in list order.
 */
#include "ui/ProgramStyles.h"

#include <string>

#include "toolkit/StyleManager.h"

namespace sulip {

void registerProgramStyles() {
  for (const std::u16string_view name : kProgramStyles) toolkit::styleManager().registerStyle(std::u16string(name));
}

}  // namespace sulip
