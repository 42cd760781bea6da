// An independent reading of the n-best search: OpenFst's own command-line
// tools compose the word's acceptor with the model and list the n shortest
// paths with the same delta and weight threshold; the first distinct
// spellings of that list, with their weights, must be what decodeWord returns.
// The acceptor is written here as text from the word and the symbol texts,
// and the spellings are read from the output symbol texts, so that neither
// side borrows the decoder's own acceptor or cluster maps.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <utf8.h>

#include "HandModels.h"
#include "decoder/PhoneticDecoder.h"
#include "tools/LanguageModelBuilder.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;

constexpr double kNoMassCut = 99.0;

struct Spelling {
  std::string text;
  float weight;
  bool operator==(const Spelling&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Spelling& spelling) {
  return out << '"' << spelling.text << "\" " << spelling.weight;
}

bool toolsInstalled() {
  return std::system("command -v fstcompile && command -v fstcompose && command -v fstshortestpath >/dev/null") ==
         0;
}

// The text an output symbol writes: its parts between tie characters, without
// the skip symbol and epsilon.
std::string writtenText(const fst::SymbolTable& symbols, std::int64_t label) {
  std::string text;
  std::stringstream parts(symbols.Find(label));
  std::string part;
  while (std::getline(parts, part, '|'))
    if (part != "_" && part != "<eps>") text += part;
  return text;
}

struct SearchCase {
  int nbest;
  int beam;  // also the tools' nshortest, which caps the same counts
  float threshold;
};

class OpenFstTools {
 public:
  explicit OpenFstTools(const fst::StdVectorFst& model) {
    static int serial = 0;
    folder_ = fs::path(::testing::TempDir()) /
              ("sulip-fst-tools-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(folder_);
    model.InputSymbols()->WriteText((folder_ / "input.syms").string());
    model.Write((folder_ / "model.fst").string());
    inputSymbols_.reset(model.InputSymbols()->Copy());
    outputSymbols_.reset(model.OutputSymbols()->Copy());
  }
  ~OpenFstTools() { fs::remove_all(folder_); }

  // For each search setting, every complete path that fstshortestpath lists
  // for the word with nshortest = the beam, in its order.
  std::vector<std::vector<Spelling>> shortestPaths(const std::string& word,
                                                   const std::vector<SearchCase>& cases) const {
    std::vector<std::string> characters;
    for (auto it = word.begin(); it != word.end();) {
      const auto start = it;
      utf8::next(it, word.end());
      const std::string character(start, it);
      if (inputSymbols_->Find(character) != fst::kNoSymbol) characters.push_back(character);
    }
    // The linear acceptor; a run of characters that is an input symbol once
    // joined by ties may be read in one step, shorter runs first.
    std::ofstream text(folder_ / "word.txt");
    for (std::size_t i = 0; i < characters.size(); ++i) {
      text << i << ' ' << i + 1 << ' ' << characters[i] << ' ' << characters[i] << '\n';
      std::string cluster = characters[i];
      for (std::size_t j = i + 1; j < characters.size(); ++j) {
        cluster += "|" + characters[j];
        if (inputSymbols_->Find(cluster) != fst::kNoSymbol)
          text << i << ' ' << j + 1 << ' ' << cluster << ' ' << cluster << '\n';
      }
    }
    text << characters.size() << '\n';
    text.close();

    char delta[32];
    std::snprintf(delta, sizeof delta, "%.10f", 1.0 / 1024.0);
    const std::string f = folder_.string() + "/";
    std::string commands = "fstcompile --keep_state_numbering --isymbols=" + f + "input.syms --osymbols=" + f +
                           "input.syms " + f + "word.txt " + f + "word.fst && fstcompose --connect " + f +
                           "word.fst " + f + "model.fst " + f + "lattice.fst";
    for (std::size_t i = 0; i < cases.size(); ++i) {
      commands += " && fstshortestpath --nshortest=" + std::to_string(cases[i].beam) + " --delta=" + delta +
                  " --weight=" + std::to_string(cases[i].threshold) + " " + f + "lattice.fst " + f + "paths" +
                  std::to_string(i) + ".fst";
    }
    EXPECT_EQ(std::system(commands.c_str()), 0) << commands;

    std::vector<std::vector<Spelling>> lists;
    for (std::size_t i = 0; i < cases.size(); ++i)
      lists.push_back(readPaths(f + "paths" + std::to_string(i) + ".fst"));
    return lists;
  }

 private:
  std::vector<Spelling> readPaths(const std::string& file) const {
    std::unique_ptr<fst::StdVectorFst> paths(fst::StdVectorFst::Read(file));
    std::vector<Spelling> listed;
    if (!paths || paths->Start() == fst::kNoStateId) return listed;
    // The start state has one arc per path, in the order the paths were found.
    for (fst::ArcIterator<fst::StdVectorFst> first(*paths, paths->Start()); !first.Done(); first.Next()) {
      Spelling spelling{"", first.Value().weight.Value()};
      for (auto state = first.Value().nextstate; paths->Final(state) == fst::TropicalWeight::Zero();) {
        const fst::StdArc& arc = fst::ArcIterator<fst::StdVectorFst>(*paths, state).Value();
        spelling.text += writtenText(*outputSymbols_, arc.olabel);
        spelling.weight = spelling.weight + arc.weight.Value();
        state = arc.nextstate;
      }
      listed.push_back(spelling);
    }
    return listed;
  }

  fs::path folder_;
  std::unique_ptr<fst::SymbolTable> inputSymbols_;
  std::unique_ptr<fst::SymbolTable> outputSymbols_;
};

// The first `nbest` distinct spellings of the tools' list; with `accumulate`,
// each weighs the log-sum of the paths of it listed until the search would
// have stopped.
std::vector<Spelling> firstDistinct(const std::vector<Spelling>& listed, int nbest, bool accumulate) {
  std::vector<Spelling> distinct;
  std::map<std::string, std::size_t> index;
  for (const Spelling& path : listed) {
    const auto found = index.find(path.text);
    if (found != index.end()) {
      Spelling& kept = distinct[found->second];
      if (accumulate) kept.weight = fst::Plus(fst::LogWeight(kept.weight), fst::LogWeight(path.weight)).Value();
      continue;
    }
    index.emplace(path.text, distinct.size());
    distinct.push_back(path);
    if (static_cast<int>(distinct.size()) == nbest) break;
  }
  return distinct;
}

std::vector<Spelling> decoded(const PhoneticDecoder& decoder, const std::string& word, int nbest, int beam,
                              float threshold, bool accumulate) {
  std::vector<Spelling> spellings;
  for (const PronunciationPath& path : decoder.decodeWord(word, nbest, beam, threshold, false, accumulate, kNoMassCut))
    spellings.push_back({testing::spellingOf(decoder, path), path.weight});
  return spellings;
}

// Same spellings, same weights, same order, for each word and search setting.
void expectSameAsTools(const PhoneticDecoder& decoder, const std::vector<std::string>& words,
                       const std::vector<SearchCase>& cases) {
  const OpenFstTools tools(decoder.model);
  for (const std::string& word : words) {
    const auto lists = tools.shortestPaths(word, cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const SearchCase& c = cases[i];
      const auto& listed = lists[i];
      for (const bool accumulate : {false, true}) {
        const auto ours = decoded(decoder, word, c.nbest, c.beam, c.threshold, accumulate);
        EXPECT_EQ(ours, firstDistinct(listed, c.nbest, accumulate))
            << "word \"" << word << "\" nbest " << c.nbest << " beam " << c.beam << " threshold " << c.threshold
            << (accumulate ? " accumulated" : "");
      }
    }
  }
}

TEST(OpenFstToolsCheck, HandMadeModels) {
  if (!toolsInstalled()) GTEST_SKIP() << "OpenFst's command-line tools (libfst-tools) are not installed";
  const std::vector<SearchCase> cases = {
      {1, 8000, 4.0f}, {3, 8000, 4.0f}, {10, 8000, 4.0f}, {10, 8000, 100.0f},
      {10, 8000, 0.5f}, {3, 2, 4.0f},   {10, 5, 4.0f},
  };
  const auto ties = testing::decoderWith(testing::transducerOf(testing::tiesAndDuplicates()));
  expectSameAsTools(*ties, {"", "a", "ab", "aba", "abab", "abba", "abbab", "ababab", "axb", "ba"}, cases);
  const auto ladder = testing::decoderWith(testing::transducerOf(testing::thresholdLadder()));
  expectSameAsTools(*ladder, {"", "a", "b", "ab"}, cases);
  const auto nearTies = testing::decoderWith(testing::transducerOf(testing::nearTies()));
  expectSameAsTools(*nearTies, {"a", "aa", "aaa", "aaaa"}, cases);
}

TEST(OpenFstToolsCheck, DefaultModel) {
  if (!toolsInstalled()) GTEST_SKIP() << "OpenFst's command-line tools (libfst-tools) are not installed";
  std::ifstream tableFile(std::string(SULIP_SOURCE_DIR) + "/data/decoder/latin-bangla.tsv");
  std::string error;
  const auto table = modelbuilder::readGraphemeTable(tableFile, error);
  ASSERT_TRUE(table) << error;
  std::ifstream words("/usr/share/hunspell/bn_BD.dic");
  ASSERT_TRUE(words) << "hunspell-bn is not installed";
  const auto decoder = testing::decoderWith(modelbuilder::buildModel(*table, modelbuilder::countUnits(*table, words)));

  // What the typing session asks for, and a wider list.
  const std::vector<SearchCase> cases = {{3, 8000, 4.0f}, {10, 8000, 6.0f}, {5, 50, 4.0f}};
  expectSameAsTools(*decoder,
                    {"", "a", "k", "x", "ami", "tumi", "bangla", "kolom", "shomoy", "bhasha", "korun", "manush",
                     "biggan", "kkh", "ongko", "shriti", "prithibi", "bangladesh", "oikotan", "bishwobiddaloy",
                     "antorjatikvabeiii", "qwerty", "a1b"},
                    cases);
  EXPECT_EQ(decoded(*decoder, "bangla", 3, 8000, 4.0f, true).size(), 3u);
}

}  // namespace
}  // namespace sulip
