#pragma once
// The registry under HKEY_CURRENT_USER, with the typed reads and writes of
// the class library's registry accessor.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sulip::platform {

// Registry value types, numbered as Windows numbers them.
enum class RegistryType : std::uint32_t {
  None = 0,
  String = 1,        // REG_SZ
  ExpandString = 2,  // REG_EXPAND_SZ
  Binary = 3,        // REG_BINARY
  DWord = 4,         // REG_DWORD
};

// A read of a missing value or of a value of the wrong type, or a failed
// write; the message names the value.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One key of HKEY_CURRENT_USER, opened by Registry::open. Key and value names
// are compared case-insensitively, as Windows compares them.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;

  // False when the key could not be opened (or created); every read then
  // finds nothing and every write throws RegistryError.
  virtual bool isOpen() const = 0;

  virtual bool valueExists(std::u16string_view name) const = 0;
  virtual RegistryType valueType(std::u16string_view name) const = 0;  // None when missing

  // A REG_DWORD as a signed 32-bit number; throws RegistryError when the
  // value is missing or of another type.
  virtual std::int32_t readInteger(std::u16string_view name) const = 0;
  // readInteger(name) != 0.
  virtual bool readBool(std::u16string_view name) const = 0;
  // A REG_SZ or REG_EXPAND_SZ (not expanded); "" when missing; throws
  // RegistryError for a value of another type.
  virtual std::u16string readString(std::u16string_view name) const = 0;

  // Writes replace a value of any type; throw RegistryError on failure.
  virtual void writeInteger(std::u16string_view name, std::int32_t value) = 0;
  virtual void writeBool(std::u16string_view name, bool value) = 0;  // REG_DWORD 1 or 0
  virtual void writeString(std::u16string_view name, std::u16string_view value) = 0;

  // True when the value was there; a missing value is no error.
  virtual bool deleteValue(std::u16string_view name) = 0;

  // Ends the use of the key; reads and writes after it act as on a key that
  // is not open. Where the store keeps the writes only from this point on,
  // a store that cannot be saved throws RegistryError saying so, with the
  // store and the key whose changes were not kept. The destructor closes a
  // key left open but cannot report such a failure, so a writer closes its
  // key itself.
  virtual void close() = 0;
};

enum class RegistryAccess {
  ReadOnly,        // open an existing key
  CreateIfMissing  // open the key, creating it and its parents when missing
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens HKEY_CURRENT_USER\<subKey> (subKey separated by '\'). Never null:
  // a key that could not be opened reports isOpen() false.
  virtual std::unique_ptr<RegistryKey> open(std::u16string_view subKey, RegistryAccess access) = 0;
};

}  // namespace sulip::platform
