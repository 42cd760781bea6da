#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/NamedMutexes.h"

namespace sulip::platform {

// Named mutexes shared by every process of the user: a mutex named N is the
// lock file "sulip-mutex-N.lock" in the runtime folder, and each open handle
// holds a shared flock on it, so the mutex exists exactly while some handle
// is open, in any process.
class FlockMutexes final : public NamedMutexes {
 public:
  // An empty folder means userRuntimeFolder().
  explicit FlockMutexes(std::filesystem::path runtimeFolder = {});

  // The user's runtime folder, shared by every program of the session:
  // $XDG_RUNTIME_DIR, or /tmp when that is unset.
  static std::filesystem::path userRuntimeFolder();

  CreatedMutex create(std::u16string_view name) override;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  // The file of the mutex `name` that ends in `extension`.
  std::filesystem::path lockFile(std::u16string_view name, std::string_view extension) const;

  std::filesystem::path folder_;
};

}  // namespace sulip::platform
