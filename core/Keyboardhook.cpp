#include "core/Keyboardhook.h"

namespace sulip {

std::uint8_t hookHandled = 0;

}  // namespace sulip
