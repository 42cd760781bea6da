#pragma once
// The benchmarks' copy of the default data root's dictionary and model, in a
// data root of the simulated desktop's own, so that the words learnt on the
// way never reach the shared root.

#include <filesystem>

#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::bench {

// Copies the dictionary (with its suggestion trie file, when there is one)
// and the model from `defaultRoot`, names the copy's folder as the
// desktop's ProgramData and returns the copy's data root.
inline std::filesystem::path copyDefaultData(platform::SimulatedDesktop& desktop,
                                             const std::filesystem::path& defaultRoot) {
  namespace fs = std::filesystem;
  const fs::path programData = desktop.registry().folder() / "ProgramData";
  const fs::path prebuilt = programData / "Sulip" / "Dictionaries" / "Prebuilt";
  fs::create_directories(prebuilt);
  fs::create_directories(programData / "Sulip" / "Dictionaries" / "User");
  for (const char* file : {"sulip_bn-BD.bin", "sulip_bn-BD.trie", "sulip_LM.bin"}) {
    if (!fs::exists(defaultRoot / "Dictionaries" / "Prebuilt" / file)) continue;
    fs::copy_file(defaultRoot / "Dictionaries" / "Prebuilt" / file, prebuilt / file,
                  fs::copy_options::overwrite_existing);
  }
  desktop.environment().set(u"ProgramData", programData.u16string());
  return programData / "Sulip";
}

}  // namespace sulip::bench
