#pragma once
// Moving a file aside under a name of its own, so that nothing in it is
// lost: a damaged store or an uninstalled layout is kept for the user.

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/FileSystem.h"

namespace sulip::platform {

// Renames `path` to `path` followed by `suffix` (".damaged"), or, where an
// earlier copy holds that name, to the first free one of `suffix` ".2",
// ".3" and on: every copy set aside is kept, none replaced. The new path,
// or nothing when the file could not be moved.
std::optional<std::filesystem::path> setAside(FileSystem& files, const std::filesystem::path& path,
                                              std::u16string_view suffix);

}  // namespace sulip::platform
