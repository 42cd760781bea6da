/*
 * Passes every FileSystem call unchanged to target(), which by default is the file system given at
 * construction. A test file system derives from it and overrides only the calls it alters, calling
 * the base method to reach the wrapped one. It can instead override target() to send each call
 * elsewhere. The wrapped file system is held by reference, so it must outlive this object.
 */
#pragma once
// A file system that hands every call on to another one, so that a test
// overrides only the calls it watches.

#include "platform/FileSystem.h"

namespace sulip::test {

class ForwardingFileSystem : public platform::FileSystem {
 public:
  // Nothing is copied or owned; the reference is stored as given.
  explicit ForwardingFileSystem(platform::FileSystem& files) : files_(files) {}

  // Every method below, the const ones included, goes through target() on each call, so an
  // overridden target() takes effect for all of them.
  bool fileExists(const std::filesystem::path& path) const override { return target().fileExists(path); }
  bool directoryExists(const std::filesystem::path& path) const override { return target().directoryExists(path); }
  std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                               std::u16string_view pattern) const override {
    return target().listFiles(folder, pattern);
  }
  bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) override {
    return target().copyFile(from, to, overwrite);
  }
  bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return target().renameFile(from, to);
  }
  bool deleteFile(const std::filesystem::path& path) override { return target().deleteFile(path); }
  bool createDirectories(const std::filesystem::path& path) override { return target().createDirectories(path); }
  platform::FileRead readFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                              std::string& bytes) const override {
    return target().readFile(path, maxBytes, bytes);
  }
  platform::FileRead readFileStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                                   std::uintmax_t& size) const override {
    return target().readFileStart(path, count, bytes, size);
  }
  platform::FileRead readFileApart(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                   std::shared_ptr<const platform::FileBytes>& bytes) const override {
    return target().readFileApart(path, maxBytes, bytes);
  }
  bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) override {
    return target().writeNewFile(path, bytes);
  }
  platform::ReplaceResult replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return target().replaceFile(from, to);
  }
  platform::LockAttempt lockFile(const std::filesystem::path& path, bool wait) override {
    return target().lockFile(path, wait);
  }

 protected:
  // Where a call goes; a test may pick it call by call.
  virtual platform::FileSystem& target() const { return files_; }

 private:
  // Not owned. target() hands it out as a non-const reference even from const methods, which a
  // reference member allows.
  platform::FileSystem& files_;
};

}  // namespace sulip::test
