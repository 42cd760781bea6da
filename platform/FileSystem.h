#pragma once
// Files and folders with the Windows semantics the program relies on.

#include <filesystem>
#include <string_view>
#include <vector>

namespace sulip::platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True only for an existing file (following links), never for a folder.
  virtual bool fileExists(const std::filesystem::path& path) const = 0;
  virtual bool directoryExists(const std::filesystem::path& path) const = 0;

  // The names (not paths) of the files in `folder` that match `pattern`
  // ("*.skbl", "*", or an exact name). A "*.ext" pattern matches the
  // extension case-insensitively. Folders are skipped; hidden and system
  // files are listed. Names come sorted case-insensitively, as Windows lists
  // them. A missing folder lists nothing.
  virtual std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                                       std::u16string_view pattern) const = 0;

  // CopyFileW: copies `from` to `to`, replacing an existing `to` when
  // `overwrite` is set. Copying a file onto itself leaves it intact. Fails
  // when the source is missing or the target folder does not exist (it is
  // not created).
  virtual bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                        bool overwrite) = 0;

  // MoveFileW: fails, leaving both in place, when `from` is missing or
  // `to` exists already.
  virtual bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

  virtual bool deleteFile(const std::filesystem::path& path) = 0;

  // Creates the folder and its missing parents; true when it exists after.
  virtual bool createDirectories(const std::filesystem::path& path) = 0;
};

}  // namespace sulip::platform
