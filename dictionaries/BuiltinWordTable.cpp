#include "dictionaries/BuiltinWordTable.h"

#include "dictionaries/BuiltinWordImage.h"

#include <cstddef>

// The image's first byte and the byte after its last (BuiltinWordImage.S).
extern "C" const std::byte sulip_builtin_word_image[];
extern "C" const std::byte sulip_builtin_word_image_end[];

namespace sulip {

BuiltinWordRows builtinWordRows() {
  // The header is checked once, at the first lookup; the rows stay where
  // the program file put them.
  static const BuiltinWordRows rows =
      builtinWordRowsOrAbort({sulip_builtin_word_image, sulip_builtin_word_image_end});
  return rows;
}

}  // namespace sulip
