#pragma once
// A file system that plants a link to a given file at the name of each new
// file just before it is written, as someone who guessed the name would.

#include <filesystem>
#include <string_view>
#include <utility>

#include "shared/ForwardingFileSystem.h"

namespace sulip::test {

class LinkPlantingFileSystem final : public ForwardingFileSystem {
 public:
  LinkPlantingFileSystem(platform::FileSystem& files, std::filesystem::path target)
      : ForwardingFileSystem(files), target_(std::move(target)) {}
  bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) override {
    std::filesystem::create_symlink(target_, path);
    return ForwardingFileSystem::writeNewFile(path, bytes);
  }

 private:
  std::filesystem::path target_;
};

}  // namespace sulip::test
