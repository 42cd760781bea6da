#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ModelFiles.h"
#include "decoder/LanguageModel.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "decoder/PhoneticDecoder.h"
#include "decoder/SymbolClusters.h"
#include "tools/DictionaryWords.h"
#include "tools/LanguageModelBuilder.h"

namespace sulip {
namespace {

// Builds the default model from the committed table, Debian's word list and
// the committed frequency list (its words that the word list holds weigh by
// their counts, as the model tool weighs them), writes it as a model file
// and loads it, as start-up does.
class DefaultModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream tableFile(std::string(SULIP_SOURCE_DIR) + "/data/decoder/latin-bangla.tsv");
    std::string error;
    const auto table = modelbuilder::readGraphemeTable(tableFile, error);
    ASSERT_TRUE(table) << error;
    std::ifstream words("/usr/share/hunspell/bn_BD.dic");
    ASSERT_TRUE(words) << "hunspell-bn is not installed";
    std::set<std::string> known;
    for (std::string line; std::getline(words, line);) known.insert(line.substr(0, line.find('/')));
    std::ifstream list(std::string(SULIP_SOURCE_DIR) + "/data/frequency/bn-words.tsv");
    ASSERT_TRUE(list) << "no frequency list";
    std::vector<std::pair<std::string, double>> weighted;
    for (const auto& row : dictionarywords::readFrequencyList(list))
      if (known.count(row.word)) weighted.emplace_back(row.word, modelbuilder::frequencyWeight(row.count));
    words.clear();
    words.seekg(0);
    const auto counts = modelbuilder::countUnits(*table, words, weighted);
    ASSERT_GT(counts.words, 100000u);

    // ctest runs each test of the suite in its own process, at the same time.
    path_ = std::filesystem::path(::testing::TempDir()) /
            ("sulip-default-model-" + std::to_string(::getpid())) / "sulip_LM.bin";
    std::filesystem::create_directories(path_.parent_path());
    testing::writeFile(path_, modelbuilder::modelFileBytes(modelbuilder::buildModel(*table, counts),
                                                           testing::defaultKey()));
    decoder_ = new PhoneticDecoder;
    const platform::SimulatedDesktop desktop;  // the model is read through its file system
    loadLanguageModel(path_, testing::defaultKey(), *decoder_);
  }

  static void TearDownTestSuite() {
    delete decoder_;
    decoder_ = nullptr;
    std::filesystem::remove_all(path_.parent_path());
  }

  // The distinct spellings the decoder's own search gives for a word, as
  // the suggestion search asks for them (`count` of them, their paths summed).
  static std::vector<std::string> spellings(const std::string& word, std::int32_t count) {
    std::vector<std::string> distinct;
    for (const PronunciationPath& path : decoder_->decodeWord(word, count, 8000, 4.0f, false, true, 0.0)) {
      std::string text;
      for (const std::int32_t label : path.uniqueOutputLabels) text += decoder_->outputSymbols->Find(static_cast<int64>(label));
      distinct.push_back(text);
    }
    return distinct;
  }

  static std::filesystem::path path_;
  static PhoneticDecoder* decoder_;
};

std::filesystem::path DefaultModel::path_;
PhoneticDecoder* DefaultModel::decoder_ = nullptr;

TEST_F(DefaultModel, LoadsAndPrepares) {
  ASSERT_NE(decoder_->inputSymbols, nullptr);
  ASSERT_NE(decoder_->outputSymbols, nullptr);
  EXPECT_EQ(decoder_->inputSymbols->Find(static_cast<int64>(1)), "|");
  EXPECT_EQ(decoder_->outputSymbols->Find(static_cast<int64>(1)), "|");
  EXPECT_GE(decoder_->maxInputCluster, 3);  // k|k|h
  EXPECT_TRUE(decoder_->model.Properties(fst::kILabelSorted, false) & fst::kILabelSorted);
  // Every Latin letter can be typed.
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_NE(decoder_->inputSymbols->Find(std::string(1, c)), fst::kNoSymbol) << c;
}

TEST_F(DefaultModel, ProposesDictionarySpellings) {
  ASSERT_NE(decoder_->inputSymbols, nullptr);
  struct Case {
    const char* latin;
    const char* expected;  // among the first three distinct spellings
  };
  const Case cases[] = {
      {"ami", "\u0986\u09AE\u09BF"},
      {"bangla", "\u09AC\u09BE\u0982\u09B2\u09BE"},
      {"kolom", "\u0995\u09B2\u09AE"},
      {"shomoy", "\u09B8\u09AE\u09DF"},
      {"bhasha", "\u09AD\u09BE\u09B7\u09BE"},                          // bhasha with murdhonno sho
      {"korun", "\u0995\u09B0\u09C1\u09A3"},                           // korun with murdhonno no
      {"bangladesh", "\u09AC\u09BE\u0982\u09B2\u09BE\u09A6\u09C7\u09B6"},
      {"biggan", "\u09AC\u09BF\u099C\u09CD\u099E\u09BE\u09A8"},         // biggan, the conjunct jna
      {"manush", "\u09AE\u09BE\u09A8\u09C1\u09B7"},                     // manush with murdhonno sho
      {"rokha", "\u09B0\u0995\u09CD\u09B7\u09BE"},                    // kh for KSSA
      {"lekha", "\u09B2\u09C7\u0996\u09BE"},                          // ... and for KHA
      // Marks that casual spelling leaves out or spells otherwise.
      {"dhonnobad", "\u09A7\u09A8\u09CD\u09AF\u09AC\u09BE\u09A6"},      // ya-phala as a doubled letter
      {"biddaloy", "\u09AC\u09BF\u09A6\u09CD\u09AF\u09BE\u09B2\u09DF"}, // ya-phala as a doubled letter
      {"besto", "\u09AC\u09CD\u09AF\u09B8\u09CD\u09A4"},                // ya-phala as e
      {"ovvash", "\u0985\u09AD\u09CD\u09AF\u09BE\u09B8"},                 // ya-phala as a doubled letter
      {"chad", "\u099A\u09BE\u0981\u09A6"},                               // candrabindu left out
      {"chaad", "\u099A\u09BE\u0981\u09A6"},
      // Sounds that casual spelling leaves out: an inherent vowel speech
      // drops, a YYA gliding into its vowel sign, a final YYA typed as i.
      {"korchilo", "\u0995\u09B0\u099B\u09BF\u09B2"},                 // kor-chilo, not a conjunct
      {"bolte", "\u09AC\u09B2\u09A4\u09C7"},
      {"gie", "\u0997\u09BF\u09DF\u09C7"},
      {"nie", "\u09A8\u09BF\u09DF\u09C7"},
      {"upai", "\u0989\u09AA\u09BE\u09DF"},
  };
  for (const Case& c : cases) {
    const auto found = spellings(c.latin, 3);
    std::string shown;
    for (std::size_t i = 0; i < found.size() && i < 5; ++i) shown += found[i] + " ";
    const auto top = std::vector<std::string>(found.begin(), found.begin() + std::min<std::size_t>(3, found.size()));
    EXPECT_NE(std::find(top.begin(), top.end(), c.expected), top.end()) << c.latin << ": " << shown;
  }
}

// Casual spelling reads v as BHA (ভাই "vai"), never as BA: a v spelling of BA
// would put a BA spelling first for every v.
TEST_F(DefaultModel, ReadsVAsBha) {
  ASSERT_NE(decoder_->inputSymbols, nullptr);
  for (const char* latin : {"vai", "vabna", "vul"}) {
    const auto found = spellings(latin, 3);
    ASSERT_FALSE(found.empty()) << latin;
    EXPECT_EQ(found[0].rfind("\u09AD", 0), 0u) << latin << ": " << found[0];
  }
}

}  // namespace
}  // namespace sulip
