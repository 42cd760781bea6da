#include "platform/SetAside.h"

#include <string>

namespace sulip::platform {

namespace fs = std::filesystem;

std::optional<fs::path> setAside(FileSystem& files, const fs::path& path, std::u16string_view suffix) {
  // A rename never replaces what is there, so a name taken meanwhile is
  // skipped rather than overwritten. Bounded: a move that fails for another
  // reason fails for every name.
  constexpr int kMostCopies = 1000;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    fs::path aside = path;
    aside += suffix;
    if (copy > 1) aside += "." + std::to_string(copy);
    if (files.renameFile(path, aside)) return aside;
  }
  return std::nullopt;
}

}  // namespace sulip::platform
