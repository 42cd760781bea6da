#pragma once
// What the encoding converter window asks of the encoding processor: the
// names to offer, the choice of one, and the conversion. The chosen
// encoding is the processor's converter state, kept for the life of the
// program, not the window's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

// Registers every encoding file of the data root's encoding folder and
// returns the registered names in order.
std::vector<std::u16string> listConverterEncodingNames();

// Loads the registered encoding of this name into the converter state.
// False, changing nothing, for a name that is not registered.
bool chooseConverterEncoding(const std::u16string& name);

// The text converted with the encoding chosen last: to Unicode for a file
// whose "encoding" is "Unicode", otherwise from Unicode to that encoding.
// Empty when the encoding file's character map cannot be applied (a damaged
// file), which the window reports.
std::optional<std::u16string> convertWithChosenEncoding(std::u16string_view text);

}  // namespace sulip
