#include "platform/win32/Win32FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <system_error>

#include "platform/BoundedRead.h"
#include "platform/Wildcards.h"
#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {

namespace fs = std::filesystem;

namespace {

// Closes a file handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Hands the handle over, no longer closing it.
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  // The close that reports a failed delayed write.
  bool close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

DWORD attributesOf(const fs::path& path) { return GetFileAttributesW(path.c_str()); }

std::u16string upper(std::u16string text) {
  if (!text.empty()) CharUpperBuffW(reinterpret_cast<wchar_t*>(text.data()), static_cast<DWORD>(text.size()));
  return text;
}

}  // namespace

bool Win32FileSystem::fileExists(const fs::path& path) const {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::directoryExists(const fs::path& path) const {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Every name is matched here rather than by FindFirstFileW, whose "*.abc"
// also matches "x.abcd" through the short names.
std::vector<fs::path> Win32FileSystem::listFiles(const fs::path& folder, std::u16string_view pattern) const {
  const std::u16string wanted = pattern == u"*.*" ? u"*" : upper(std::u16string(pattern));
  struct Entry {
    std::u16string key;
    std::u16string name;
  };
  std::vector<Entry> entries;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {};
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    std::u16string name = fromWide(found.cFileName);
    std::u16string key = upper(name);
    if (wildcardMatches(wanted, key)) entries.push_back({std::move(key), std::move(name)});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<fs::path> names;
  names.reserve(entries.size());
  for (const Entry& entry : entries) names.emplace_back(fs::path(reinterpret_cast<const wchar_t*>(entry.name.c_str())));
  return names;
}

bool Win32FileSystem::copyFile(const fs::path& from, const fs::path& to, bool overwrite) {
  return CopyFileW(from.c_str(), to.c_str(), overwrite ? FALSE : TRUE) != 0;
}

bool Win32FileSystem::renameFile(const fs::path& from, const fs::path& to) {
  return MoveFileW(from.c_str(), to.c_str()) != 0;
}

bool Win32FileSystem::deleteFile(const fs::path& path) { return DeleteFileW(path.c_str()) != 0; }

bool Win32FileSystem::createDirectories(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  return directoryExists(path);
}

namespace {

// Whether the file opened for reading is a regular one, and its size. Run
// at once after the opening, whose error it reads: backup semantics lets a
// folder open too, so that it is told apart from a file that could not be
// opened.
FileRead regularFileSize(const FileHandle& file, LARGE_INTEGER& size) {
  if (!file.valid()) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::Missing : FileRead::Failed;
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return FileRead::NotAFile;
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file.get(), &information)) return FileRead::Failed;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileRead::NotAFile;
  if (!GetFileSizeEx(file.get(), &size)) return FileRead::Failed;
  return FileRead::Read;
}

HANDLE openForReading(const fs::path& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The reader BoundedRead.h's functions take.
auto readerOf(const FileHandle& file) {
  return [&file](char* buffer, std::size_t count) -> std::optional<std::size_t> {
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(file.get(), buffer, wanted, &read, nullptr)) return std::nullopt;
    return read;
  };
}

}  // namespace

FileRead Win32FileSystem::readFile(const fs::path& path, std::uintmax_t maxBytes, std::string& bytes) const {
  bytes.clear();
  const FileHandle file(openForReading(path));
  LARGE_INTEGER size;
  if (const FileRead opened = regularFileSize(file, size); opened != FileRead::Read) return opened;
  return readBounded(static_cast<std::uintmax_t>(size.QuadPart), maxBytes, readerOf(file), bytes);
}

FileRead Win32FileSystem::readFileStart(const fs::path& path, std::size_t count, std::string& bytes,
                                        std::uintmax_t& size) const {
  bytes.clear();
  const FileHandle file(openForReading(path));
  LARGE_INTEGER opened;
  if (const FileRead read = regularFileSize(file, opened); read != FileRead::Read) return read;
  const FileRead read = readStart(count, readerOf(file), bytes);
  if (read == FileRead::Read) size = static_cast<std::uintmax_t>(opened.QuadPart);
  return read;
}

bool writeWhole(std::string_view bytes, const WriteCall& write, const ReaderWait* wait) {
  const WholeWrite result = platform::writeWhole(
      bytes,
      [&write](const char* data, std::size_t count, std::size_t& written) {
        // A DWORD's worth at a time.
        unsigned long took = 0;
        const bool wrote = write(data, static_cast<unsigned long>(std::min<std::size_t>(count, 1u << 30)), took);
        written = took;
        return wrote;
      },
      wait);
  if (result == WholeWrite::NothingTaken) SetLastError(ERROR_WRITE_FAULT);
  return result == WholeWrite::Written;
}

bool writeWhole(void* file, std::string_view bytes, const ReaderWait* wait) {
  // DWORD is unsigned long.
  return writeWhole(
      bytes,
      [file](const char* data, unsigned long count, unsigned long& written) {
        return WriteFile(file, data, count, &written, nullptr) != 0;
      },
      wait);
}

bool Win32FileSystem::writeNewFile(const fs::path& path, std::string_view bytes) {
  // CREATE_NEW fails on any name that exists, a link included, so nothing
  // planted there is written through.
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
  if (!file.valid()) return false;
  return writeWhole(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close();
}

bool Win32FileSystem::replaceMayBeRetried(unsigned long error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

namespace {

// Whether a move that failed with `error` took effect all the same, as
// when the write-through flush fails after the file was moved: the error
// is not that of a missing source, the source is gone and a file stands at
// the target.
bool movedDespite(DWORD error, const fs::path& from, const fs::path& to) {
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;  // no source to move
  if (attributesOf(from) != INVALID_FILE_ATTRIBUTES || GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  const DWORD target = attributesOf(to);
  return target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

ReplaceResult Win32FileSystem::replaceFile(const fs::path& from, const fs::path& to) {
  // Another program may hold the file for a moment (an antivirus or the
  // indexer reading what was just saved): the replace is tried again, but
  // only a few times, since the save runs on the thread of the keyboard
  // hook, whose next key waits for it. A file the user may not replace
  // (access denied) fails at once; the next save tries again.
  for (unsigned attempt = 1;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return ReplaceResult::Replaced;
    }
    const DWORD error = GetLastError();
    if (movedDespite(error, from, to)) {
      SetLastError(error);
      return ReplaceResult::Unconfirmed;
    }
    if (!replaceMayBeRetried(error) || attempt == kReplaceAttempts) {
      SetLastError(error);
      return ReplaceResult::Failed;
    }
    Sleep(kReplaceRetryPauseMilliseconds);
  }
}

namespace {

// The lock goes with the handle.
class LockedFile final : public FileLock {
 public:
  explicit LockedFile(HANDLE handle) : file_(handle) {}
  ~LockedFile() override {
    OVERLAPPED overlapped{};
    UnlockFileEx(file_.get(), 0, 1, 0, &overlapped);
  }

 private:
  FileHandle file_;
};

// Why the lock file at `path` could not be opened, the open's error being
// `error`. A folder (or a link to one) cannot be opened without backup
// semantics, and answers that access is denied: its attributes tell.
LockResult openFailure(const fs::path& path, DWORD error) {
  const DWORD attributes = attributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return LockResult::NotAFile;
  }
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION: return LockResult::NoAccess;
    default: return LockResult::Failed;
  }
}

}  // namespace

LockAttempt Win32FileSystem::lockFile(const fs::path& path, bool wait) {
  // A link at the name is opened itself, never followed, and refused below.
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return {openFailure(path, GetLastError()), nullptr};
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return {LockResult::NotAFile, nullptr};
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file.get(), &information)) return {LockResult::Failed, nullptr};
  if ((information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return {LockResult::NotAFile, nullptr};
  }
  OVERLAPPED overlapped{};
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  if (!LockFileEx(file.get(), flags, 0, 1, 0, &overlapped)) {
    return {GetLastError() == ERROR_LOCK_VIOLATION ? LockResult::Held : LockResult::Failed, nullptr};
  }
  return {LockResult::Taken, std::make_unique<LockedFile>(file.release())};
}

}  // namespace sulip::platform::win32
