#pragma once
// The key the decoder model is deciphered with is a setting, not a constant
// of the program: the REG_SZ value "modelKey" under the settings key, 16
// printable ASCII characters. Without it (or with a value that is not such a
// key) the key of the default model applies.

#include <filesystem>
#include <ostream>
#include <string_view>

#include "decoder/Aes128.h"

namespace sulip {

inline constexpr std::u16string_view kModelKeyValue = u"modelKey";

// Reads the setting; a present but unusable value is reported on `errors`
// and the default key is used.
AesKey readModelKeySetting(std::ostream& errors);

// Loads dataRoot's decoder model into the process's decoder under the key of
// the setting. A model that cannot be read leaves the decoder empty.
void loadLanguageModelFromSettings(const std::filesystem::path& dataRoot, std::ostream& errors);

}  // namespace sulip
