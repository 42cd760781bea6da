#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Registry.h"

namespace sulip::platform {

// HKEY_CURRENT_USER kept in one file in a folder, so that what one run
// writes the next one reads. The open keys share one copy of the store,
// read afresh when the first of them opens; a key that changed it saves the
// whole file once, when it is closed (written to a new file, synced, and
// renamed over the old one); close() reports a save that failed. The file
// is read only when it is a regular file of sensible size; one that cannot
// be used is moved aside.
class FileRegistry final : public Registry {
 public:
  explicit FileRegistry(std::filesystem::path folder);
  ~FileRegistry() override;

  std::unique_ptr<RegistryKey> open(std::u16string_view subKey, RegistryAccess access) override;

  // Test controls.
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path storeFile() const;
  // Stores a value with any type and raw bytes (as Windows stores them: a
  // REG_DWORD is 4 bytes little-endian, a REG_SZ UTF-16LE with its NUL),
  // creating the key; for planting values the program would not write.
  void plantValue(std::u16string_view subKey, std::u16string_view name, RegistryType type,
                  std::vector<std::uint8_t> data);
  // While set, keys cannot be created and every write fails.
  void denyWrites(bool deny);
  // Saves the store through `files` (the local file system when null), so
  // that a test stands in a disk that fails.
  void saveThrough(FileSystem* files);

 private:
  friend class FileRegistryKey;
  struct SharedStore;
  // Both under mutex_: the first open key reads the store, the last one
  // closed lets it go; `save` writes it to the file first, and false tells
  // that this failed.
  void acquireStore();
  bool releaseStore(bool save);

  std::filesystem::path folder_;
  std::mutex mutex_;
  bool denyWrites_ = false;
  FileSystem* savingFiles_ = nullptr;
  int openKeys_ = 0;
  std::unique_ptr<SharedStore> shared_;
};

}  // namespace sulip::platform
