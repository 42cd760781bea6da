#include "platform/SaveWhole.h"

#include <string>

namespace sulip::platform {

bool saveWhole(FileSystem& files, const std::filesystem::path& path, std::string_view bytes,
               std::string_view suffix, const NewFileWriter& write) {
  std::filesystem::path temporary = path;
  temporary += std::string(suffix);
  // What a save cut short left, or whatever else stands there, goes first:
  // the temporary file is always created anew, so a link planted in its
  // place is never written through.
  files.deleteFile(temporary);
  const bool written = write ? write(temporary, bytes) : files.writeNewFile(temporary, bytes);
  // The move replaces the old file in one step and returns once it is on
  // the disk: a power loss right after keeps the new file.
  if (written && files.replaceFile(temporary, path)) return true;
  files.deleteFile(temporary);
  return false;
}

}  // namespace sulip::platform
