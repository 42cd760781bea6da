#pragma once
// A data root of a benchmark's own for the program it starts in fresh
// processes: the words learnt on the way never reach the default root.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sulip::bench {

// A new empty folder under the temporary folder.
inline std::filesystem::path makeBenchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sulip-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}

// Fills the data root `to` from `from`: the prebuilt files, which the
// program only reads, linked; the small folders copied; the learned words'
// folder empty.
inline void preparePrivateDataRoot(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to / "Dictionaries" / "Prebuilt");
  fs::create_directories(to / "Dictionaries" / "User");
  for (const fs::directory_entry& file : fs::directory_iterator(from / "Dictionaries" / "Prebuilt")) {
    fs::create_symlink(file.path(), to / "Dictionaries" / "Prebuilt" / file.path().filename());
  }
  for (const char* folder : {"Scripts", "Encodings", "Keyboard Layouts"}) {
    fs::copy(from / folder, to / folder, fs::copy_options::recursive);
  }
}

}  // namespace sulip::bench
