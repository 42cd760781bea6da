#pragma once
// A file system that hands every call on to another one, so that a test
// overrides only the calls it watches.

#include "platform/FileSystem.h"

namespace sulip::test {

class ForwardingFileSystem : public platform::FileSystem {
 public:
  explicit ForwardingFileSystem(platform::FileSystem& files) : files_(files) {}

  bool fileExists(const std::filesystem::path& path) const override { return files_.fileExists(path); }
  bool directoryExists(const std::filesystem::path& path) const override { return files_.directoryExists(path); }
  std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                               std::u16string_view pattern) const override {
    return files_.listFiles(folder, pattern);
  }
  bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) override {
    return files_.copyFile(from, to, overwrite);
  }
  bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return files_.renameFile(from, to);
  }
  bool deleteFile(const std::filesystem::path& path) override { return files_.deleteFile(path); }
  bool createDirectories(const std::filesystem::path& path) override { return files_.createDirectories(path); }
  platform::FileRead readFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                              std::string& bytes) const override {
    return files_.readFile(path, maxBytes, bytes);
  }
  platform::FileRead readFileStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                                   std::uintmax_t& size) const override {
    return files_.readFileStart(path, count, bytes, size);
  }
  platform::FileRead readFileApart(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                   std::shared_ptr<const platform::FileBytes>& bytes) const override {
    return files_.readFileApart(path, maxBytes, bytes);
  }
  bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) override {
    return files_.writeNewFile(path, bytes);
  }
  platform::ReplaceResult replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return files_.replaceFile(from, to);
  }

 private:
  platform::FileSystem& files_;
};

}  // namespace sulip::test
