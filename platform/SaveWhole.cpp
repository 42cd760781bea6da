#include "platform/SaveWhole.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>
#include <string>

namespace sulip::platform {

namespace {

// Sixteen hex digits that no other save picks: random bits, with the time
// and a count of this program's saves mixed in for a system whose random
// source fails or is weak.
std::string uniqueNamePart() {
  static std::atomic<std::uint64_t> saves{0};
  std::uint64_t bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  bits ^= (saves.fetch_add(1) + 1) * 0x9E3779B97F4A7C15u;
  try {
    std::random_device device;
    bits ^= (std::uint64_t{device()} << 32) | device();
  } catch (const std::exception&) {
  }
  std::string digits(16, '0');
  for (char& digit : digits) {
    digit = "0123456789abcdef"[bits >> 60];
    bits <<= 4;
  }
  return digits;
}

}  // namespace

ReplaceResult saveWhole(FileSystem& files, const std::filesystem::path& path, std::string_view bytes,
                        std::string_view suffix, const NewFileWriter& write) {
  // Another save of the same file, in this program or another, writes a
  // temporary file of its own beside this one. The name ends in the suffix,
  // never in the saved file's extension, so that no listing of those files
  // picks it up.
  std::string name = ".";
  name += uniqueNamePart();
  name += suffix;
  std::filesystem::path temporary = path;
  temporary += name;
  // Created anew, so that nothing planted at the name, a link above all,
  // is ever written through.
  const bool written = write ? write(temporary, bytes) : files.writeNewFile(temporary, bytes);
  // The move replaces the old file in one step and returns once it is on
  // the disk: a power loss right after keeps the new file.
  if (written) {
    const ReplaceResult moved = files.replaceFile(temporary, path);
    if (moved != ReplaceResult::Failed) return moved;
  }
  // No other save names this file: whatever stands there, this save wrote.
  files.deleteFile(temporary);
  return ReplaceResult::Failed;
}

}  // namespace sulip::platform
