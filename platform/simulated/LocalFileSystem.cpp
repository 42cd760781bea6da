#include "platform/simulated/LocalFileSystem.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/simulated/WindowsText.h"

namespace sulip::platform {

namespace fs = std::filesystem;

namespace {

// Matches a Windows wildcard pattern ('*' any run, '?' any one unit) against
// a name, ignoring case. Both are upper-cased already.
bool matches(std::u16string_view pattern, std::u16string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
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
    if (matches(wanted, key)) entries.push_back({std::move(key), std::move(name)});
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

}  // namespace sulip::platform
