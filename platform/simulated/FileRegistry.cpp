#include "platform/simulated/FileRegistry.h"

#include <stdlib.h>

#include <iostream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/RegistryValues.h"
#include "platform/SaveWhole.h"
#include "platform/SetAside.h"
#include "platform/simulated/LocalFileSystem.h"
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

// The store as the open keys see it: read from the file when the first key
// opens, changed in memory by their writes, saved by each key that changed
// it when that key closes, and let go with the last key, so that the next
// open reads the file afresh.
struct FileRegistry::SharedStore {
  Store store;
};

namespace {

// The store file is a few kilobytes; anything far larger is no store.
constexpr std::uintmax_t kMaxStoreBytes = 16u * 1024u * 1024u;

// Reads the store file. One that cannot be used (damaged, not a regular
// file, too large, unreadable) is moved aside, never overwritten, so that
// nothing in it is lost; the registry then starts empty.
Store loadStore(const fs::path& file) {
  std::string text;
  const FileRead read = LocalFileSystem().readFile(file, kMaxStoreBytes, text);
  if (read == FileRead::Missing) return {};
  Store store;
  try {
    if (read != FileRead::Read) throw std::runtime_error("unreadable");
    const nlohmann::json json = nlohmann::json::parse(text);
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
    LocalFileSystem files;
    if (const auto aside = setAside(files, file, u".damaged")) {
      std::cerr << "Sulip: the settings store " << file.string() << " cannot be read; it was moved to "
                << aside->string() << std::endl;
    } else {
      std::cerr << "Sulip: the settings store " << file.string() << " cannot be read nor moved aside"
                << std::endl;
    }
    return {};
  }
  return store;
}

// Written whole to a new temporary file that is synced, then renamed over
// the old file and the folder synced: after a crash or a power loss the file
// is the old store or the whole new one. A store in place is saved, also
// when the disk reported an error as the move was put on it.
bool saveStore(FileSystem* through, const fs::path& file, const Store& store) {
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [upper, key] : store) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [upperName, value] : key.values) {
      values[toUtf8(value.name)] = {{"type", static_cast<std::uint32_t>(value.type)}, {"data", hex(value.data)}};
    }
    keys[toUtf8(key.name)] = std::move(values);
  }
  const std::string text = nlohmann::json{{"keys", std::move(keys)}}.dump(1);
  LocalFileSystem local;
  return saveWhole(through ? *through : local, file, text, ".new") != ReplaceResult::Failed;
}

}  // namespace

// One opened key. It reads and changes the store shared by the open keys,
// under the registry's lock; when it changed something, closing it saves
// the store.
class FileRegistryKey final : public RegistryKey {
 public:
  FileRegistryKey(FileRegistry& registry, std::u16string path, bool open, bool writable)
      : registry_(registry), path_(std::move(path)), open_(open), writable_(writable) {}

  ~FileRegistryKey() override {
    if (closed_) return;
    std::lock_guard lock(registry_.mutex_);
    if (!registry_.releaseStore(changed())) std::cerr << "Sulip: " << unsaved() << std::endl;
  }

  void markCreated() { created_ = true; }

  void close() override {
    if (closed_) return;
    closed_ = true;
    open_ = false;
    bool saved;
    {
      std::lock_guard lock(registry_.mutex_);
      saved = registry_.releaseStore(changed());
    }
    if (!saved) throw RegistryError(unsaved());
  }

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
    Store& store = registry_.shared_->store;
    auto key = store.find(upperCase(path_));
    if (key == store.end() || !key->second.values.contains(upperCase(name))) return false;
    if (!writable_ || registry_.denyWrites_) throw RegistryError("Failed to delete " + quoted(name));
    key->second.values.erase(upperCase(name));
    changedValues_ = true;
    return true;
  }

 private:
  std::optional<Value> find(std::u16string_view name) const {
    if (!open_) return std::nullopt;
    std::lock_guard lock(registry_.mutex_);
    const Store& store = registry_.shared_->store;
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
    Store& store = registry_.shared_->store;
    addKey(store, path_);
    Value& value = store[upperCase(path_)].values[upperCase(name)];
    if (value.name.empty()) value.name = std::u16string(name);
    value.type = type;
    value.data = std::move(data);
    changedValues_ = true;
  }

  bool changed() const { return created_ || changedValues_; }
  // What a failed save at close says: every write to the key was taken, but
  // the store that holds them could not be written.
  std::string unsaved() const {
    const std::string key = quoted(std::u16string_view(path_));
    return "The settings store " + registry_.storeFile().string() + " could not be written: " +
           (changedValues_ ? "the changes to the key " + key + " are not saved" : "the key " + key + " is not created");
  }

  FileRegistry& registry_;
  std::u16string path_;
  bool open_;
  bool writable_;
  bool closed_ = false;
  bool created_ = false;
  bool changedValues_ = false;
};

FileRegistry::FileRegistry(fs::path folder) : folder_(std::move(folder)) {}

FileRegistry::~FileRegistry() = default;

fs::path FileRegistry::storeFile() const { return folder_ / "HKEY_CURRENT_USER.json"; }

void FileRegistry::acquireStore() {
  if (openKeys_++ == 0) shared_ = std::make_unique<SharedStore>(SharedStore{loadStore(storeFile())});
}

bool FileRegistry::releaseStore(bool save) {
  bool saved = true;
  if (save && !denyWrites_) {
    std::error_code error;
    fs::create_directories(folder_, error);
    saved = saveStore(savingFiles_, storeFile(), shared_->store);
  }
  if (--openKeys_ == 0) shared_.reset();
  return saved;
}

std::unique_ptr<RegistryKey> FileRegistry::open(std::u16string_view subKey, RegistryAccess access) {
  const std::u16string path = normalisedRegistryPath(subKey);
  std::lock_guard lock(mutex_);
  acquireStore();
  Store& store = shared_->store;
  bool exists = path.empty() || store.contains(upperCase(path));
  const bool create = access == RegistryAccess::CreateIfMissing;
  bool created = false;
  if (!exists && create && !denyWrites_) {
    addKey(store, path);
    exists = created = true;
  }
  auto key = std::make_unique<FileRegistryKey>(*this, path, exists, create);
  if (created) key->markCreated();
  return key;
}

void FileRegistry::plantValue(std::u16string_view subKey, std::u16string_view name, RegistryType type,
                              std::vector<std::uint8_t> data) {
  const std::u16string path = normalisedRegistryPath(subKey);
  std::lock_guard lock(mutex_);
  acquireStore();
  Store& store = shared_->store;
  addKey(store, path);
  Value& value = store[upperCase(path)].values[upperCase(name)];
  value = {std::u16string(name), type, std::move(data)};
  std::error_code error;
  fs::create_directories(folder_, error);
  const bool saved = saveStore(savingFiles_, storeFile(), store);
  releaseStore(false);
  if (!saved) throw RegistryError("cannot write the registry file " + storeFile().string());
}

void FileRegistry::saveThrough(FileSystem* files) {
  std::lock_guard lock(mutex_);
  savingFiles_ = files;
}

void FileRegistry::denyWrites(bool deny) {
  std::lock_guard lock(mutex_);
  denyWrites_ = deny;
}

}  // namespace sulip::platform
