#include "platform/simulated/LocalFileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "platform/BoundedRead.h"
#include "platform/Wildcards.h"
#include "platform/simulated/WindowsText.h"

namespace sulip::platform {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor over, no longer closing it.
  int release() { return std::exchange(fd_, -1); }
  // The close that reports a failed delayed write.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool syncFolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

// Asks for 2 MiB pages for the whole 2 MiB blocks of a large buffer: a file
// of megabytes read into pages of 4 KiB costs a fault per page, which adds
// up to tens of milliseconds at start-up on some machines (virtual ones
// above all).
void useLargePages(char* buffer, std::size_t size) {
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(buffer) + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kLargePage - 1);
  if (begin < end) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

bool LocalFileSystem::fileExists(const fs::path& path) const {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

bool LocalFileSystem::directoryExists(const fs::path& path) const {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::vector<fs::path> LocalFileSystem::listFiles(const fs::path& folder,
                                                 std::u16string_view pattern) const {
  // "*.*" means every name on Windows, also names without a dot.
  const std::u16string wanted = pattern == u"*.*" ? u"*" : upperCase(pattern);
  struct Entry {
    std::u16string key;
    std::u16string name;
  };
  std::vector<Entry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code statusError;
    if (it->is_directory(statusError)) continue;
    std::u16string name;
    try {
      name = it->path().filename().u16string();
    } catch (const std::exception&) {
      // A Linux name that is not UTF-8 has no UTF-16 form, so no caller
      // could name it again; Windows names always have one.
      continue;
    }
    std::u16string key = upperCase(name);
    if (wildcardMatches(wanted, key)) entries.push_back({std::move(key), std::move(name)});
  }
  // Windows lists by the upper-cased name; Linux may hold names that differ
  // only in case, which then keep a fixed order too.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.name < b.name;
  });
  std::vector<fs::path> names;
  names.reserve(entries.size());
  for (const Entry& entry : entries) names.emplace_back(entry.name);
  return names;
}

bool LocalFileSystem::copyFile(const fs::path& from, const fs::path& to, bool overwrite) {
  std::error_code error;
  if (!fs::is_regular_file(from, error)) return false;
  if (fs::exists(to, error)) {
    // Windows refuses to copy a file onto itself; a copy that truncated the
    // target first would destroy it.
    if (fs::equivalent(from, to, error) || error) return false;
    if (!overwrite || fs::is_directory(to, error)) return false;
  }
  const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  return fs::copy_file(from, to, options, error) && !error;
}

bool LocalFileSystem::renameFile(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse to replace by itself; check first.
  std::error_code error;
  if (fs::exists(fs::symlink_status(to, error)) || !fs::exists(fs::symlink_status(from, error))) {
    return false;
  }
  fs::rename(from, to, error);
  return !error;
}

bool LocalFileSystem::deleteFile(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(path, error))) return false;
  return fs::remove(path, error) && !error;
}

bool LocalFileSystem::createDirectories(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  return fs::is_directory(path, error);
}

namespace {

int openForReading(const fs::path& path) {
  // Without O_NONBLOCK the open of a pipe waits for a writer; a regular
  // file ignores the flag.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Whether the file opened for reading is a regular one, and its size. Run
// at once after the opening, whose errno it reads.
FileRead regularFileSize(const Descriptor& fd, std::uintmax_t& size) {
  if (fd.get() < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return FileRead::Failed;
  if (!S_ISREG(status.st_mode)) return FileRead::NotAFile;
  size = static_cast<std::uintmax_t>(status.st_size);
  return FileRead::Read;
}

// The reader BoundedRead.h's functions take.
auto readerOf(const Descriptor& fd) {
  return [&fd](char* buffer, std::size_t count) -> std::optional<std::size_t> {
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, count);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) return std::nullopt;
    }
  };
}

}  // namespace

FileRead LocalFileSystem::readFile(const fs::path& path, std::uintmax_t maxBytes, std::string& bytes) const {
  bytes.clear();
  const Descriptor fd(openForReading(path));
  std::uintmax_t size = 0;
  if (const FileRead opened = regularFileSize(fd, size); opened != FileRead::Read) return opened;
  return readBounded(size, maxBytes, readerOf(fd), useLargePages, bytes);
}

FileRead LocalFileSystem::readFileStart(const fs::path& path, std::size_t count, std::string& bytes,
                                        std::uintmax_t& size) const {
  bytes.clear();
  const Descriptor fd(openForReading(path));
  std::uintmax_t opened = 0;
  if (const FileRead read = regularFileSize(fd, opened); read != FileRead::Read) return read;
  const FileRead read = readStart(count, readerOf(fd), bytes);
  if (read == FileRead::Read) size = opened;
  return read;
}

namespace {

class MappedBytes final : public FileBytes {
 public:
  MappedBytes(void* address, std::size_t size) : address_(address), size_(size) {}
  ~MappedBytes() override { ::munmap(address_, size_); }
  MappedBytes(const MappedBytes&) = delete;
  MappedBytes& operator=(const MappedBytes&) = delete;
  std::string_view bytes() const override { return {static_cast<const char*>(address_), size_}; }
  // The mapping is never written and its file is the program's alone: a
  // dropped page is read in again as it was.
  void releaseResidentPages() const override { ::madvise(address_, size_, MADV_DONTNEED); }

 private:
  void* address_;
  std::size_t size_;
};

class NoBytes final : public FileBytes {
 public:
  std::string_view bytes() const override { return {}; }
};

// A new file without a name in the temporary folder, open for reading and
// writing; -1 where none can be made or the folder is held in memory.
int unnamedFileOnDisk() {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) return -1;
  Descriptor file(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  struct statfs where {};
  if (file.get() < 0 || ::fstatfs(file.get(), &where) != 0) return -1;
  if (where.f_type == TMPFS_MAGIC || where.f_type == RAMFS_MAGIC) return -1;
  return file.release();
}

// The most bytes a file of the program's may hold: the soft file-size
// limit (ulimit -f, a service's limit). A write at the limit raises
// SIGXFSZ, which ends the program where it is not ignored.
std::uintmax_t fileSizeLimit() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::numeric_limits<std::uintmax_t>::max();
  }
  return static_cast<std::uintmax_t>(limit.rlim_cur);
}

}  // namespace

FileRead LocalFileSystem::readFileApart(const fs::path& path, std::uintmax_t maxBytes,
                                        std::shared_ptr<const FileBytes>& bytes) const {
  const Descriptor fd(openForReading(path));
  std::uintmax_t size = 0;
  if (const FileRead opened = regularFileSize(fd, size); opened != FileRead::Read) return opened;
  if (size > maxBytes) return FileRead::TooLarge;
  // The copy never writes a byte at the file-size limit or past it: a file
  // the limit leaves no room to copy is read whole instead, as where no
  // copy can be made.
  const std::uintmax_t sizeLimit = fileSizeLimit();
  if (size >= sizeLimit) return FileSystem::readFileApart(path, maxBytes, bytes);
  // A mapping of the file itself would show a change made to it in place
  // unchecked, and fault on pages cut off. Its copy has no name: nobody
  // else can open it, so it stays as copied, and its pages, unlike memory
  // of the program's own, are the system's to take back and read again.
  const Descriptor copy(unnamedFileOnDisk());
  if (copy.get() < 0) return FileSystem::readFileApart(path, maxBytes, bytes);
  // No more than maxBytes + 1 bytes, however the file grows meanwhile, and
  // fewer than the file-size limit.
  const bool limitFirst = sizeLimit <= maxBytes;
  const std::uintmax_t most = limitFirst ? sizeLimit : maxBytes + 1;
  std::uintmax_t copied = 0;
  while (copied < most) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uintmax_t>(most - copied, 1u << 30));
    const ssize_t n = ::sendfile(copy.get(), fd.get(), nullptr, chunk);
    if (n < 0 && errno == EINTR) continue;
    // A full disk, a limit lowered meanwhile (EFBIG), or a read that
    // failed: reading the file says which.
    if (n < 0) return FileSystem::readFileApart(path, maxBytes, bytes);
    if (n == 0) break;
    copied += static_cast<std::uintmax_t>(n);
  }
  // A copy that reached the file-size limit cannot tell whether more
  // follows (the file grew): reading whole can. One past the reader's own
  // limit is too large.
  if (copied == most) return limitFirst ? FileSystem::readFileApart(path, maxBytes, bytes) : FileRead::TooLarge;
  if (copied == 0) {
    bytes = std::make_shared<NoBytes>();  // an empty file cannot be mapped
    return FileRead::Read;
  }
  // Whoever checks the bytes reads every page: they are mapped in one go.
  void* address = ::mmap(nullptr, static_cast<std::size_t>(copied), PROT_READ, MAP_PRIVATE | MAP_POPULATE, copy.get(), 0);
  if (address == MAP_FAILED) return FileSystem::readFileApart(path, maxBytes, bytes);
  bytes = std::make_shared<MappedBytes>(address, static_cast<std::size_t>(copied));
  return FileRead::Read;
}

bool writeWhole(int fd, std::string_view bytes, const ReaderWait* wait) {
  const WholeWrite result = writeWhole(
      bytes,
      [fd](const char* data, std::size_t count, std::size_t& written) {
        ssize_t took;
        do {
          took = ::write(fd, data, count);
        } while (took < 0 && errno == EINTR);
        // A non-blocking pipe that is full takes nothing now.
        if (took < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) took = 0;
        if (took < 0) return false;
        written = static_cast<std::size_t>(took);
        return true;
      },
      wait);
  if (result == WholeWrite::NothingTaken) errno = EAGAIN;
  return result == WholeWrite::Written;
}

bool LocalFileSystem::writeNewFile(const fs::path& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) return false;
  return writeWhole(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close();
}

ReplaceResult LocalFileSystem::replaceFile(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return ReplaceResult::Failed;
  // The new name lives in the folder's own data, which the rename does not
  // put on the disk. The rename has taken effect whatever the sync says.
  return syncFolderOf(to) ? ReplaceResult::Replaced : ReplaceResult::Unconfirmed;
}

namespace {

// The lock goes with the descriptor.
class FlockedFile final : public FileLock {
 public:
  explicit FlockedFile(int fd) : fd_(fd) {}

 private:
  Descriptor fd_;
};

LockResult openFailure(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return LockResult::NoAccess;
    case ELOOP:   // a link (O_NOFOLLOW)
    case EISDIR:  // a folder
    case ENXIO:   // a socket, a device without its driver
    case ENODEV: return LockResult::NotAFile;
    default: return LockResult::Failed;
  }
}

bool mayNotWrite(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// A descriptor on the lock file at `path`, made when missing, or -1 with
// `failure` set.
int openLockFile(const fs::path& path, LockResult& failure) {
  // O_NONBLOCK: the open of a pipe never waits for a writer.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // A file removed between the two opens is made again; bounded, as
  // anything else that keeps happening fails.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666);
    if (made >= 0) {
      // Whatever the umask: another user may lock it too, also where
      // locks need a descriptor open for writing (NFS).
      ::fchmod(made, 0666);
      return made;
    }
    if (errno != EEXIST) {
      failure = openFailure(errno);
      return -1;
    }
    int fd = ::open(path.c_str(), O_RDWR | kFlags);
    // A file of another user's: flock needs no more than reading.
    if (fd < 0 && mayNotWrite(errno)) fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd >= 0) return fd;
    if (errno != ENOENT) {
      failure = openFailure(errno);
      return -1;
    }
  }
  failure = LockResult::Failed;
  return -1;
}

}  // namespace

LockAttempt LocalFileSystem::lockFile(const fs::path& path, bool wait) {
  LockAttempt attempt;
  Descriptor fd(openLockFile(path, attempt.result));
  if (fd.get() < 0) return attempt;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return {LockResult::Failed, nullptr};
  if (!S_ISREG(status.st_mode)) return {LockResult::NotAFile, nullptr};
  const int operation = LOCK_EX | (wait ? 0 : LOCK_NB);
  while (::flock(fd.get(), operation) != 0) {
    if (errno == EINTR) continue;
    return {errno == EWOULDBLOCK ? LockResult::Held : LockResult::Failed, nullptr};
  }
  return {LockResult::Taken, std::make_unique<FlockedFile>(fd.release())};
}

}  // namespace sulip::platform
