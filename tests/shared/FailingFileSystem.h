#pragma once
// A file system with one way to fail, for the saves that must keep a file
// whole: every new file or copy stops halfway, as on a full disk, or the
// process is killed there or just before the move (the test goes on from
// what the disk then holds), or the final move is refused, or it takes
// effect but the disk reports an error while putting it there.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shared/ForwardingFileSystem.h"

namespace sulip::test {

class FailingFileSystem final : public ForwardingFileSystem {
 public:
  enum class Fault { DiskFull, Killed, KilledBeforeTheMove, MoveRefused, MoveUnconfirmed };
  FailingFileSystem(platform::FileSystem& files, Fault fault) : ForwardingFileSystem(files), fault_(fault) {}

  bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) override {
    if (!writesFail()) return ForwardingFileSystem::copyFile(from, to, overwrite);
    std::ifstream in(from, std::ios::binary);
    return writeHalf(to, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) override {
    if (!writesFail()) return ForwardingFileSystem::writeNewFile(path, bytes);
    return writeHalf(path, bytes);
  }
  platform::ReplaceResult replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    switch (fault_) {
      case Fault::KilledBeforeTheMove: throw std::runtime_error("killed");
      case Fault::MoveRefused: return platform::ReplaceResult::Failed;
      case Fault::MoveUnconfirmed:
        // What LocalFileSystem says when the folder's sync fails after the
        // rename.
        return ForwardingFileSystem::replaceFile(from, to) == platform::ReplaceResult::Failed
                   ? platform::ReplaceResult::Failed
                   : platform::ReplaceResult::Unconfirmed;
      default: return ForwardingFileSystem::replaceFile(from, to);
    }
  }

 private:
  bool writesFail() const { return fault_ == Fault::DiskFull || fault_ == Fault::Killed; }
  bool writeHalf(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    if (fault_ == Fault::Killed) throw std::runtime_error("killed");
    return false;
  }
  Fault fault_;
};

}  // namespace sulip::test
