#pragma once
#include <functional>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/WholeWrite.h"

namespace sulip::platform::win32 {

// One WriteFile: writes from `bytes` no more than `count`, setting
// `written` to the number it took; false when it failed, the system's error
// then the last error.
using WriteCall = std::function<bool(const char* bytes, unsigned long count, unsigned long& written)>;

// Writes `bytes` whole through `write`, a write at a time, waiting for a
// reader that takes nothing as `wait` says (see platform::writeWhole). A
// write that takes nothing at the end of the wait, or without one, fails as
// a failed write does, with ERROR_WRITE_FAULT as the last error.
bool writeWhole(std::string_view bytes, const WriteCall& write, const ReaderWait* wait = nullptr);
// The same with WriteFile on `file`, a file or pipe handle (HANDLE).
bool writeWhole(void* file, std::string_view bytes, const ReaderWait* wait = nullptr);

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
  FileRead readFileStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                         std::uintmax_t& size) const override;
  bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) override;
  // Tried kReplaceAttempts times in all while another program holds the
  // file for a moment; any other failure ends it at once. Unconfirmed when
  // the move failed yet the file was moved.
  ReplaceResult replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // Whether a replace that failed with this system error code may succeed
  // when tried again: the file was held by another program (a sharing or
  // lock violation). Access denied stays denied.
  static bool replaceMayBeRetried(unsigned long error);
  // CreateFileW (OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, shared for
  // reading, writing and deleting), then LockFileEx on its first byte. A
  // file made here takes the folder's inherited rights, under which the
  // users who may add files to the folder read it (%ProgramData%).
  LockAttempt lockFile(const std::filesystem::path& path, bool wait) override;

  // At most 30 ms of pauses: far inside the time the system gives a
  // keyboard hook, whose next key waits while a save runs.
  static constexpr unsigned kReplaceAttempts = 4;
  static constexpr unsigned kReplaceRetryPauseMilliseconds = 10;
};

}  // namespace sulip::platform::win32
