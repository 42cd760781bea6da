#pragma once
#include "platform/FileSystem.h"

namespace sulip::platform::win32 {

// Files and folders through the wide-character file API, so that any path
// the user's language allows works.
class Win32FileSystem final : public FileSystem {
 public:
  bool fileExists(const std::filesystem::path& path) const override;
  bool directoryExists(const std::filesystem::path& path) const override;
  std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                               std::u16string_view pattern) const override;
  bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) override;
  bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool deleteFile(const std::filesystem::path& path) override;
  bool createDirectories(const std::filesystem::path& path) override;
  FileRead readFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes) const override;
  bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) override;
  // Tried again for kReplaceRetryMilliseconds while another program holds
  // the file (a sharing or lock violation, or access denied).
  bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override;

  static constexpr unsigned kReplaceRetryMilliseconds = 1000;
  static constexpr unsigned kReplaceRetryPauseMilliseconds = 50;
};

}  // namespace sulip::platform::win32
