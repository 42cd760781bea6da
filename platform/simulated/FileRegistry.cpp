#include "platform/simulated/FileRegistry.h"

#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/RegistryValues.h"
#include "platform/simulated/WindowsText.h"

namespace sulip::platform {

namespace fs = std::filesystem;

namespace {

struct Value {
  std::u16string name;  // as first written
  RegistryType type = RegistryType::None;
  std::vector<std::uint8_t> data;
};

struct Key {
  std::u16string name;
  std::map<std::u16string, Value> values;  // by upper-cased name
};

// The whole store, keyed by the upper-cased key path.
using Store = std::map<std::u16string, Key>;

std::string hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
  return out;
}

std::vector<std::uint8_t> unhex(const std::string& text) {
  if (text.size() % 2 != 0) throw std::runtime_error("odd hex length");
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
  }
  return out;
}

std::vector<std::uint8_t> dwordBytes(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::vector<std::uint8_t> stringBytes(std::u16string_view text) {
  std::vector<std::uint8_t> out;
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

std::string quoted(std::u16string_view name) { return "'" + toUtf8(name) + "'"; }

// Adds a key and every key above it, as Windows creates parents.
void addKey(Store& store, const std::u16string& path) {
  std::size_t end = 0;
  while (end != std::u16string::npos) {
    end = path.find(u'\\', end + 1);
    const std::u16string prefix = path.substr(0, end);
    auto [it, added] = store.try_emplace(upperCase(prefix));
    if (added) it->second.name = prefix;
  }
}

}  // namespace

// One opened key; every operation reads the store file afresh and every
// write saves it, under the registry's lock.
class FileRegistryKey final : public RegistryKey {
 public:
  FileRegistryKey(FileRegistry& registry, std::u16string path, bool open, bool writable)
      : registry_(registry), path_(std::move(path)), open_(open), writable_(writable) {}

  bool isOpen() const override { return open_; }

  bool valueExists(std::u16string_view name) const override {
    return find(name).has_value();
  }

  RegistryType valueType(std::u16string_view name) const override {
    const auto value = find(name);
    return value ? value->type : RegistryType::None;
  }

  std::int32_t readInteger(std::u16string_view name) const override {
    const auto value = find(name);
    if (!value) throw RegistryError("Failed to get data for " + quoted(name));
    const auto number = registryInteger(value->type, value->data);
    if (!number) throw RegistryError("Invalid data type for " + quoted(name));
    return *number;
  }

  bool readBool(std::u16string_view name) const override { return readInteger(name) != 0; }

  std::u16string readString(std::u16string_view name) const override {
    const auto value = find(name);
    if (!value) return {};
    auto text = registryString(value->type, value->data);
    if (!text) throw RegistryError("Invalid data type for " + quoted(name));
    return std::move(*text);
  }

  void writeInteger(std::u16string_view name, std::int32_t value) override {
    write(name, RegistryType::DWord, dwordBytes(value));
  }

  void writeBool(std::u16string_view name, bool value) override { writeInteger(name, value ? 1 : 0); }

  void writeString(std::u16string_view name, std::u16string_view value) override {
    write(name, RegistryType::String, stringBytes(value));
  }

  bool deleteValue(std::u16string_view name) override {
    if (!open_) return false;
    std::lock_guard lock(registry_.mutex_);
    Store store = load();
    auto key = store.find(upperCase(path_));
    if (key == store.end() || key->second.values.erase(upperCase(name)) == 0) return false;
    if (!writable_ || registry_.denyWrites_ || !save(store)) {
      throw RegistryError("Failed to delete " + quoted(name));
    }
    return true;
  }

  static Store load(const fs::path& file);
  static bool save(const fs::path& file, const Store& store);

 private:
  Store load() const { return load(registry_.storeFile()); }
  bool save(const Store& store) const { return save(registry_.storeFile(), store); }

  std::optional<Value> find(std::u16string_view name) const {
    if (!open_) return std::nullopt;
    std::lock_guard lock(registry_.mutex_);
    const Store store = load();
    const auto key = store.find(upperCase(path_));
    if (key == store.end()) return std::nullopt;
    const auto value = key->second.values.find(upperCase(name));
    if (value == key->second.values.end()) return std::nullopt;
    return value->second;
  }

  void write(std::u16string_view name, RegistryType type, std::vector<std::uint8_t> data) {
    const std::string failure = "Failed to set data for " + quoted(name);
    if (!open_ || !writable_) throw RegistryError(failure);
    std::lock_guard lock(registry_.mutex_);
    if (registry_.denyWrites_) throw RegistryError(failure);
    Store store = load();
    addKey(store, path_);
    Value& value = store[upperCase(path_)].values[upperCase(name)];
    if (value.name.empty()) value.name = std::u16string(name);
    value.type = type;
    value.data = std::move(data);
    if (!save(store)) throw RegistryError(failure);
  }

  FileRegistry& registry_;
  std::u16string path_;
  bool open_;
  bool writable_;
};

Store FileRegistryKey::load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  Store store;
  try {
    const nlohmann::json json = nlohmann::json::parse(text.str());
    for (const auto& [keyName, values] : json.at("keys").items()) {
      const std::u16string path = toUtf16(keyName);
      addKey(store, path);
      Key& key = store[upperCase(path)];
      for (const auto& [valueName, value] : values.items()) {
        const std::u16string name = toUtf16(valueName);
        key.values[upperCase(name)] = {name, static_cast<RegistryType>(value.at("type").get<std::uint32_t>()),
                                       unhex(value.at("data").get<std::string>())};
      }
    }
  } catch (const std::exception&) {
    // A damaged store is moved aside, never overwritten, so that nothing in
    // it is lost; the registry then starts empty.
    in.close();
    std::error_code error;
    fs::rename(file, fs::path(file) += ".damaged", error);
    return {};
  }
  return store;
}

bool FileRegistryKey::save(const fs::path& file, const Store& store) {
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [upper, key] : store) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [upperName, value] : key.values) {
      values[toUtf8(value.name)] = {{"type", static_cast<std::uint32_t>(value.type)},
                                    {"data", hex(value.data)}};
    }
    keys[toUtf8(key.name)] = std::move(values);
  }
  const std::string text = nlohmann::json{{"keys", std::move(keys)}}.dump(1);
  // Written aside and renamed over the old file, so a failed write never
  // leaves half a registry behind.
  fs::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  return !error;
}

FileRegistry::FileRegistry(fs::path folder) : folder_(std::move(folder)) {}

fs::path FileRegistry::storeFile() const { return folder_ / "HKEY_CURRENT_USER.json"; }

std::unique_ptr<RegistryKey> FileRegistry::open(std::u16string_view subKey, RegistryAccess access) {
  const std::u16string path = normalisedRegistryPath(subKey);
  std::lock_guard lock(mutex_);
  Store store = FileRegistryKey::load(storeFile());
  bool exists = path.empty() || store.contains(upperCase(path));
  const bool create = access == RegistryAccess::CreateIfMissing;
  if (!exists && create && !denyWrites_) {
    std::error_code error;
    fs::create_directories(folder_, error);
    addKey(store, path);
    exists = FileRegistryKey::save(storeFile(), store);
  }
  return std::make_unique<FileRegistryKey>(*this, path, exists, create);
}

void FileRegistry::plantValue(std::u16string_view subKey, std::u16string_view name, RegistryType type,
                              std::vector<std::uint8_t> data) {
  const std::u16string path = normalisedRegistryPath(subKey);
  std::lock_guard lock(mutex_);
  std::error_code error;
  fs::create_directories(folder_, error);
  Store store = FileRegistryKey::load(storeFile());
  addKey(store, path);
  Value& value = store[upperCase(path)].values[upperCase(name)];
  value = {std::u16string(name), type, std::move(data)};
  if (!FileRegistryKey::save(storeFile(), store)) {
    throw RegistryError("cannot write the registry file " + storeFile().string());
  }
}

void FileRegistry::denyWrites(bool deny) {
  std::lock_guard lock(mutex_);
  denyWrites_ = deny;
}

}  // namespace sulip::platform
