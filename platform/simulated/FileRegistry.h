#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/Registry.h"

namespace sulip::platform {

// HKEY_CURRENT_USER kept in one file in a folder, so that what one run
// writes the next one reads. Every write saves the file at once (written
// aside and renamed over the old one); every open reads it afresh.
class FileRegistry final : public Registry {
 public:
  explicit FileRegistry(std::filesystem::path folder);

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

 private:
  friend class FileRegistryKey;
  std::filesystem::path folder_;
  std::mutex mutex_;
  bool denyWrites_ = false;
};

}  // namespace sulip::platform
