/*
 * Reads and writes values under HKEY_CURRENT_USER. open makes a Win32RegistryKey for the subkey,
 * which holds the key handle until close or destruction. A key that failed to open holds null: its
 * queries find no value, deleteValue returns false and writes throw. Values are fetched raw by
 * query and turned into numbers or text by registryInteger and registryString. Failed writes and
 * deletes throw RegistryError naming the value.
 */
#include "platform/win32/Win32Registry.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/RegistryValues.h"
#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {

namespace {

std::string quoted(std::u16string_view name) { return "'" + toUtf8(name) + "'"; }

struct RawValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

class Win32RegistryKey final : public RegistryKey {
 public:
  explicit Win32RegistryKey(HKEY key) : key_(key) {}
  ~Win32RegistryKey() override { close(); }

  // The writes are in the registry already; nothing is left to fail.
  void close() override {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = nullptr;
  }

  bool isOpen() const override { return key_ != nullptr; }

  // A value that keeps changing size through all eight tries in query counts as missing.
  bool valueExists(std::u16string_view name) const override { return query(name).has_value(); }

  RegistryType valueType(std::u16string_view name) const override {
    const auto value = query(name);
    return value ? static_cast<RegistryType>(value->type) : RegistryType::None;
  }

  std::int32_t readInteger(std::u16string_view name) const override {
    const auto value = query(name);
    // A missing integer throws, whereas readString returns empty text for a missing value.
    if (!value) throw RegistryError("Failed to get data for " + quoted(name));
    const auto number = registryInteger(static_cast<RegistryType>(value->type), value->data);
    if (!number) throw RegistryError("Invalid data type for " + quoted(name));
    return *number;
  }

  bool readBool(std::u16string_view name) const override { return readInteger(name) != 0; }

  std::u16string readString(std::u16string_view name) const override {
    const auto value = query(name);
    if (!value) return {};
    auto text = registryString(static_cast<RegistryType>(value->type), value->data);
    if (!text) throw RegistryError("Invalid data type for " + quoted(name));
    return std::move(*text);
  }

  void writeInteger(std::u16string_view name, std::int32_t value) override {
    // The int32 is stored as its two's-complement bits, so -1 is written as 0xFFFFFFFF.
    const auto bits = static_cast<DWORD>(value);
    set(name, REG_DWORD, reinterpret_cast<const BYTE*>(&bits), sizeof bits);
  }

  void writeBool(std::u16string_view name, bool value) override { writeInteger(name, value ? 1 : 0); }

  void writeString(std::u16string_view name, std::u16string_view value) override {
    // The size passed counts the terminating null: "ab" is 3 units, 6 bytes.
    const std::u16string text(value);
    set(name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), (text.size() + 1) * sizeof(char16_t));
  }

  bool deleteValue(std::u16string_view name) override {
    if (key_ == nullptr) return false;
    const std::u16string valueName(name);
    const LSTATUS status = RegDeleteValueW(key_, wide(valueName));
    // A value that is not there returns false instead of throwing.
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) throw RegistryError("Failed to delete " + quoted(name));
    return true;
  }

 private:
  std::optional<RawValue> query(std::u16string_view name) const {
    if (key_ == nullptr) return std::nullopt;
    const std::u16string valueName(name);
    RawValue value;
    DWORD size = 0;
    // The first call passes no buffer and asks only the type and the size in bytes.
    LSTATUS status = RegQueryValueExW(key_, wide(valueName), nullptr, &value.type, nullptr, &size);
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; status == ERROR_SUCCESS || status == ERROR_MORE_DATA; ++attempt) {
      // Each pass resizes to the size last reported, which ERROR_MORE_DATA updates for the next
      // pass; after eight passes without success the value is treated as missing.
      if (attempt == 8) return std::nullopt;
      value.data.resize(size);
      status = RegQueryValueExW(key_, wide(valueName), nullptr, &value.type, value.data.data(), &size);
      if (status == ERROR_SUCCESS) {
        // Trims to the bytes actually written, which may be fewer than were asked for.
        value.data.resize(size);
        return value;
      }
    }
    return std::nullopt;
  }

  void set(std::u16string_view name, DWORD type, const BYTE* data, std::size_t size) {
    const std::u16string valueName(name);
    if (key_ == nullptr ||
        RegSetValueExW(key_, wide(valueName), 0, type, data, static_cast<DWORD>(size)) != ERROR_SUCCESS) {
      throw RegistryError("Failed to set data for " + quoted(name));
    }
  }

  HKEY key_;
};

}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::open(std::u16string_view subKey, RegistryAccess access) {
  // The registry API refuses a leading separator the other backends accept.
  const std::u16string path = normalisedRegistryPath(subKey);
  HKEY key = nullptr;
  LSTATUS status;
  if (access == RegistryAccess::CreateIfMissing) {
    // RegCreateKeyExW also creates any missing keys along the path; the plain open is read-only,
    // so writes through it throw RegistryError.
    status = RegCreateKeyExW(HKEY_CURRENT_USER, wide(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  } else {
    status = RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, KEY_READ, &key);
  }
  // A failed open yields a closed key rather than a null pointer; callers check isOpen.
  if (status != ERROR_SUCCESS) key = nullptr;
  return std::make_unique<Win32RegistryKey>(key);
}

}  // namespace sulip::platform::win32
