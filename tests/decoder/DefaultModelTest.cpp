#include <algorithm>
#include <filesystem>
#include <fstream>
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
#include "tools/LanguageModelBuilder.h"

namespace sulip {
namespace {

// Builds the default model from the committed table and Debian's word list,
// writes it as a model file and loads it, as start-up does.
class DefaultModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream tableFile(std::string(SULIP_SOURCE_DIR) + "/data/decoder/latin-bangla.tsv");
    std::string error;
    const auto table = modelbuilder::readGraphemeTable(tableFile, error);
    ASSERT_TRUE(table) << error;
    std::ifstream words("/usr/share/hunspell/bn_BD.dic");
    ASSERT_TRUE(words) << "hunspell-bn is not installed";
    const auto counts = modelbuilder::countUnits(*table, words);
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

  // The distinct spellings of the lightest paths for a word, lightest first,
  // found by a beam search over the typed letters (letter clusters of the
  // model may be read in one step). A stand-in for the decoder's own search,
  // good enough to judge the model.
  static std::vector<std::string> spellings(const std::string& word, std::size_t beam) {
    const PhoneticDecoder& d = *decoder_;
    const std::vector<std::int32_t> labels = symbolsToIds(word, *d.inputSymbols);
    struct Hypothesis {
      float weight;
      int state;
      std::string text;
    };
    std::vector<std::vector<Hypothesis>> at(labels.size() + 1);
    at[0].push_back({0.0f, static_cast<int>(d.model.Start()), ""});
    for (std::size_t i = 0; i < labels.size(); ++i) {
      std::sort(at[i].begin(), at[i].end(), [](const auto& a, const auto& b) { return a.weight < b.weight; });
      if (at[i].size() > beam) at[i].resize(beam);
      for (std::size_t k = 1; k <= static_cast<std::size_t>(d.maxInputCluster) && i + k <= labels.size(); ++k) {
        std::int32_t label = labels[i];
        if (k > 1) {
          const auto cluster = d.inputClusterIds.find(LabelSequence(labels.begin() + i, labels.begin() + i + k));
          if (cluster == d.inputClusterIds.end()) continue;
          label = cluster->second;
        }
        for (const Hypothesis& h : at[i]) {
          for (fst::ArcIterator<fst::StdVectorFst> arcs(d.model, h.state); !arcs.Done(); arcs.Next()) {
            const fst::StdArc& arc = arcs.Value();
            if (arc.ilabel != label) continue;
            std::string text = h.text;
            for (const std::int32_t part : d.outputClusters.at(arc.olabel))
              if (!d.vetoLabels.count(part)) text += d.outputSymbols->Find(static_cast<int64>(part));
            at[i + k].push_back({h.weight + arc.weight.Value(), arc.nextstate, text});
          }
        }
      }
    }
    std::vector<Hypothesis> complete;
    for (const Hypothesis& h : at.back()) {
      const float final = d.model.Final(h.state).Value();
      if (final != fst::TropicalWeight::Zero().Value()) complete.push_back({h.weight + final, h.state, h.text});
    }
    std::sort(complete.begin(), complete.end(), [](const auto& a, const auto& b) { return a.weight < b.weight; });
    std::vector<std::string> distinct;
    for (const Hypothesis& h : complete)
      if (std::find(distinct.begin(), distinct.end(), h.text) == distinct.end()) distinct.push_back(h.text);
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
    const auto found = spellings(c.latin, 500);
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
    const auto found = spellings(latin, 500);
    ASSERT_FALSE(found.empty()) << latin;
    EXPECT_EQ(found[0].rfind("\u09AD", 0), 0u) << latin << ": " << found[0];
  }
}

}  // namespace
}  // namespace sulip
