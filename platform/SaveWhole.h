#pragma once
// Saving a file so that no failure leaves it cut short: the learned words,
// the settings store and an installed layout are each either the old file
// whole or the new one whole, after a full disk, a failed write or a kill.

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/FileSystem.h"

namespace sulip::platform {

// Creates a new file at `path` holding `bytes` and puts it on the disk, as
// FileSystem::writeNewFile does; a test stands in a full disk through it.
using NewFileWriter = std::function<bool(const std::filesystem::path& path, std::string_view bytes)>;

// Puts `bytes` in the place of the file at `path`: they are written whole to
// a temporary file beside it (`path` followed by `suffix`), created anew
// and put on the disk, which is then moved over `path` in one step. False
// when any step failed: the temporary file is removed and the file at
// `path` is left as it was. `write` writes the temporary file
// (FileSystem::writeNewFile when it is empty).
bool saveWhole(FileSystem& files, const std::filesystem::path& path, std::string_view bytes,
               std::string_view suffix, const NewFileWriter& write = {});

}  // namespace sulip::platform
