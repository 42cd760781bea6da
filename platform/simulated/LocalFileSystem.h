#pragma once
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/WholeWrite.h"

namespace sulip::platform {

// Writes `bytes` whole to the file or pipe `fd`, a write at a time, waiting
// for a reader that takes nothing (a non-blocking pipe: EAGAIN) as `wait`
// says (see platform::writeWhole). False when a write failed, errno then
// saying why: EAGAIN when the reader took nothing to the end of the wait.
bool writeWhole(int fd, std::string_view bytes, const ReaderWait* wait = nullptr);

// The FileSystem on the local (POSIX) file system, with the Windows
// semantics the interface promises.
class LocalFileSystem final : public FileSystem {
 public:
  bool fileExists(const std::filesystem::path& path) const override;
  bool directoryExists(const std::filesystem::path& path) const override;
  std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                               std::u16string_view pattern) const override;
  bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                bool overwrite) override;
  bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool deleteFile(const std::filesystem::path& path) override;
  bool createDirectories(const std::filesystem::path& path) override;
  FileRead readFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                    std::string& bytes) const override;
  FileRead readFileStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                         std::uintmax_t& size) const override;
  // Copied (sendfile) to an unnamed file (O_TMPFILE) in the temporary
  // folder, mapped read-only and private with its pages read in at once;
  // read whole as the default does where the temporary folder is held in
  // memory (a copy there would cost as much memory as reading), or the copy
  // cannot be made or would reach the file-size limit (RLIMIT_FSIZE).
  FileRead readFileApart(const std::filesystem::path& path, std::uintmax_t maxBytes,
                         std::shared_ptr<const FileBytes>& bytes) const override;
  // O_EXCL and O_NOFOLLOW, then fsync of the file.
  bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) override;
  // rename, then fsync of the folder that holds `to`: Unconfirmed when
  // only the fsync failed.
  ReplaceResult replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // flock on a descriptor opened with O_NOFOLLOW and O_NONBLOCK, for
  // reading and writing where the user may, else for reading alone (a file
  // another user made); a file made here gets mode 0666 whatever the umask.
  LockAttempt lockFile(const std::filesystem::path& path, bool wait) override;
};

}  // namespace sulip::platform
