#pragma once
// Stand-ins for shared objects whose subsystems are not in the program yet.
// Each offers exactly what the application core needs of the real object,
// with the same signatures, so that the real type replaces it by changing
// the type of its member in GlobalObjects.h.

#include <cstdint>
#include <string>

namespace sulip {

}  // namespace sulip
