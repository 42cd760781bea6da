#pragma once
// The program's ten built-in visual styles, by name, as the style manager
// lists them; how each looks is the drawing side's.

#include <array>
#include <string_view>

namespace sulip {

inline constexpr std::array<std::u16string_view, 10> kProgramStyles = {
    u"Sulip Classic Dark", u"Sulip Classic Light", u"Sulip Dark",         u"Sulip Dark Blue",    u"Sulip Iceberg",
    u"Sulip Light",        u"Sulip Light Blue",    u"Sulip Oravel Dark",  u"Sulip Oravel Light", u"Sulip Yellow",
};

// Registers the ten with the style manager (a name listed already is not
// added twice).
void registerProgramStyles();

}  // namespace sulip
