#pragma once
// The conversions of the keyboard-layout file format: the truth words of a
// shortcut, its key code, and the four outputs of a mappings entry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "layouts/KeyboardLayoutModel.h"

namespace sulip {

// True exactly for "true", "1", "yes", "on" and "enable", compared code unit
// for code unit: "True", " true" and "" are false.
bool parseBool(std::u16string_view text);

// The key code of a shortcut, read as the C library reads a decimal long
// where long has 32 bits: leading blanks skipped, one optional sign, then the
// digits up to the first non-digit, the rest ignored. Empty when no digit
// stands there or the number leaves the signed 32-bit range.
std::optional<std::int32_t> parseKeycode(std::u16string_view text);

// The text with every "[comma]" (exactly these small letters) replaced by ",".
std::u16string unescapeComma(std::u16string_view text);

// The four outputs of a mappings value: it is cut at every comma, without
// trimming, and must give exactly four parts (an empty text gives none);
// each part is then unescaped, so an escaped comma never separates outputs.
// Any other part count gives four empty outputs.
KeyOutputs parseKeyOutputs(std::u16string_view value);

}  // namespace sulip
