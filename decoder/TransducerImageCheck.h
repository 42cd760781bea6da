#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sulip {

// Walks the bytes of a serialised VectorFst over standard arcs and checks that
// every size, count, label, state number and weight in it is consistent with
// the bytes that follow, before the bytes reach OpenFst's reader (which trusts
// the sizes it reads and may try to allocate whatever a damaged header says).
// Bytes after the last state are allowed: model files are padded to whole
// cipher blocks. Returns an empty text when the image is sound, else what is
// wrong with it.
std::string checkTransducerImage(std::string_view image);

// The same walk over the first bytes of an image of `totalSize` bytes, so
// that a file is read no further than its transducer reaches.
struct TransducerImageExtent {
  std::string problem;     // empty when the transducer is sound
  bool needsMore = false;  // the transducer goes on past the bytes given
  std::size_t length = 0;  // the bytes the transducer takes, when sound
};
TransducerImageExtent measureTransducerImage(std::string_view start, std::size_t totalSize);

}  // namespace sulip
