#include "platform/simulated/FlockMutexes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/simulated/WindowsText.h"

namespace sulip::platform {

namespace fs = std::filesystem;

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  int take() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// A handle holds a shared lock on the mutex's file for as long as it lives;
// closing the descriptor drops the lock.
class FlockMutex final : public NamedMutex {
 public:
  explicit FlockMutex(int fd) : fd_(fd) {}
  ~FlockMutex() override { ::close(fd_); }
  FlockMutex(const FlockMutex&) = delete;
  FlockMutex& operator=(const FlockMutex&) = delete;

  // The mutex is created without an owner and never waited for, so no
  // thread owns it, as ReleaseMutex then reports.
  bool release() override { return false; }

 private:
  int fd_;
};

int lockRetryingOnSignal(int fd, int operation) {
  int result;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

fs::path FlockMutexes::lockFile(std::u16string_view name, std::string_view extension) const {
  // Windows mutex names may hold any character but '\'; keep the file name
  // a single path component.
  std::string fileName = "sulip-mutex-" + toUtf8(name);
  for (char& c : fileName) {
    if (c == '/') c = '_';
  }
  fileName += extension;
  return folder_ / fileName;
}

fs::path FlockMutexes::userRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' ? fs::path(runtime) : fs::path("/tmp");
}

FlockMutexes::FlockMutexes(fs::path runtimeFolder) : folder_(std::move(runtimeFolder)) {
  if (folder_.empty()) folder_ = userRuntimeFolder();
}

CreatedMutex FlockMutexes::create(std::u16string_view name) {
  // Whether the mutex exists is asked and answered under the gate lock, so
  // that two processes creating it at once cannot both find it new.
  FileDescriptor gate(lockFile(name, ".gate"));
  FileDescriptor lock(lockFile(name, ".lock"));
  if (gate.get() < 0 || lock.get() < 0 || lockRetryingOnSignal(gate.get(), LOCK_EX) != 0) {
    return {};
  }
  CreatedMutex created;
  created.alreadyExisted = ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0;
  if (lockRetryingOnSignal(lock.get(), LOCK_SH) != 0) return {};
  created.handle = std::make_unique<FlockMutex>(lock.take());
  return created;
}

}  // namespace sulip::platform
