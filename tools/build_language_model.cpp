// Builds the default phonetic decoder model file:
//   tool_build_language_model <latin-bangla.tsv> <hunspell .dic> <sulip_LM.bin>
// The model is enciphered under the default model key.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/LanguageModelBuilder.h"

int main(int argc, char** argv) {
  using namespace sulip;
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " <latin-bangla.tsv> <words.dic> <sulip_LM.bin>\n";
    return 2;
  }
  const std::filesystem::path tablePath = argv[1];
  const std::filesystem::path wordsPath = argv[2];
  const std::filesystem::path outputPath = argv[3];

  std::ifstream tableFile(tablePath);
  if (!tableFile) {
    std::cerr << "cannot open " << tablePath << "\n";
    return 1;
  }
  std::string error;
  const auto table = modelbuilder::readGraphemeTable(tableFile, error);
  if (!table) {
    std::cerr << tablePath.string() << ": " << error << "\n";
    return 1;
  }
  std::ifstream words(wordsPath);
  if (!words) {
    std::cerr << "cannot open " << wordsPath << "\n";
    return 1;
  }
  const modelbuilder::UnitCounts counts = modelbuilder::countUnits(*table, words);
  if (counts.words == 0) {
    std::cerr << wordsPath.string() << ": no usable words\n";
    return 1;
  }
  const fst::StdVectorFst model = modelbuilder::buildModel(*table, counts);
  const std::string bytes = modelbuilder::modelFileBytes(model, *parseModelKey(kDefaultModelKey));
  if (bytes.empty()) {
    std::cerr << "enciphering the model failed\n";
    return 1;
  }

  // Written whole beside the target, then renamed over it.
  std::filesystem::create_directories(outputPath.parent_path());
  const std::filesystem::path temporary = outputPath.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::cerr << "cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::filesystem::rename(temporary, outputPath);
  std::cout << "language model: " << counts.words << " words counted (" << counts.unusable << " skipped), "
            << model.NumStates() << " states, " << bytes.size() << " bytes -> " << outputPath.string() << "\n";
  return 0;
}
