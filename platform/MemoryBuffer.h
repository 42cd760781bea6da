#pragma once
// Reading bytes already in memory through a std::istream, without a copy.

#include <cstddef>
#include <streambuf>

namespace sulip::platform {

// A read-only stream buffer over bytes held elsewhere.
class MemoryBuffer : public std::streambuf {
 public:
  MemoryBuffer(char* data, std::size_t size) { setg(data, data, data + size); }
};

}  // namespace sulip::platform
