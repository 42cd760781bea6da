#pragma once
// Registers and loads the encoding files, once for the encoding converter and
// once for typing, and converts text between Unicode and a legacy encoding.

#include <map>
#include <string>

#include "layouts/EncodingModel.h"

namespace sulip {

class EncodingProcessor {
 public:
  std::map<std::u16string, std::u16string> converterEncodings;  // name to path
  ConverterEncodingModel converterModel;
  // Only the files whose encoding is not "Unicode": name to path.
  std::map<std::u16string, std::u16string> typingEncodings;
  TypingEncodingModel typingModel;
};

}  // namespace sulip
