#pragma once
// Saving a file so that no failure leaves it cut short: the learned words,
// the settings store and an installed layout are each either the old file
// whole or the new one whole, after a full disk, a failed write or a kill,
// and also when two saves of one file run at once.

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/FileSystem.h"

namespace sulip::platform {

// Creates a new file at `path` holding `bytes` and puts it on the disk, as
// FileSystem::writeNewFile does; a test stands in a full disk through it.
using NewFileWriter = std::function<bool(const std::filesystem::path& path, std::string_view bytes)>;

// Puts `bytes` in the place of the file at `path`: they are written whole to
// a temporary file beside it, created anew under a name of this save's own
// (`path`, a dot, random hex digits, then `suffix`) and put on the disk,
// which is then moved over `path` in one step. Saves of one file that run
// at once, in one program or in several, never touch each other's
// temporary files, so each result is the save's own and `path` always holds
// one saved version whole.
//
// Replaced or Unconfirmed (as FileSystem::replaceFile tells) once the new
// file is in place. Failed when any step failed before: the temporary file
// is removed and the save left the file at `path` as it was. `write`
// writes the temporary file (FileSystem::writeNewFile when it is empty).
//
// A save killed part of the way leaves its temporary file behind, and no
// later save removes it: none can tell it from the file of a save that is
// still running.
ReplaceResult saveWhole(FileSystem& files, const std::filesystem::path& path, std::string_view bytes,
                        std::string_view suffix, const NewFileWriter& write = {});

}  // namespace sulip::platform
