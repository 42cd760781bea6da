#pragma once
// The platform-neutral part of FileSystem::readFile and readFileStart:
// reading an opened file to its end, never past the reader's limit, or only
// its first bytes.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/FileSystem.h"

namespace sulip::platform {

// Reads a file of `size` bytes (its size when opened) through `readSome`,
// which reads into (buffer, count) and gives the number read, 0 at the end,
// or nullopt on failure. The file may grow while it is read: no more than
// maxBytes + 1 bytes are ever taken, so one that grew past the limit is
// TooLarge rather than read without end.
// `prepare` is given the buffer's room once, before a byte of it is touched.
template <class ReadSome, class Prepare>
FileRead readBounded(std::uintmax_t size, std::uintmax_t maxBytes, ReadSome readSome, Prepare prepare,
                     std::string& bytes) {
  if (size > maxBytes) return FileRead::TooLarge;
  // Room beyond the known size for the read that finds the end, so that a
  // file that did not grow is never copied to a larger buffer.
  std::string content;
  content.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes + 1, size + 4096)));
  prepare(content.data(), content.capacity());
  content.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  for (;;) {
    if (got == content.size()) {
      if (content.size() > maxBytes) return FileRead::TooLarge;
      content.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes + 1, content.size() + 4096)));
    }
    const std::optional<std::size_t> n = readSome(content.data() + got, content.size() - got);
    if (!n) return FileRead::Failed;
    if (*n == 0) break;
    got += *n;
  }
  if (got > maxBytes) return FileRead::TooLarge;
  content.resize(got);
  bytes = std::move(content);
  return FileRead::Read;
}

template <class ReadSome>
FileRead readBounded(std::uintmax_t size, std::uintmax_t maxBytes, ReadSome readSome, std::string& bytes) {
  return readBounded(size, maxBytes, readSome, [](char*, std::size_t) {}, bytes);
}

// Reads no more than the first `count` bytes of a file through `readSome`
// (as readBounded's), stopping early at its end: a file that shrank since
// it was opened gives what it still holds.
template <class ReadSome>
FileRead readStart(std::size_t count, ReadSome readSome, std::string& bytes) {
  std::string content(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const std::optional<std::size_t> n = readSome(content.data() + got, count - got);
    if (!n) return FileRead::Failed;
    if (*n == 0) break;
    got += *n;
  }
  content.resize(got);
  bytes = std::move(content);
  return FileRead::Read;
}

}  // namespace sulip::platform
