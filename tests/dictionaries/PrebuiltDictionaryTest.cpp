/*
 * Checks loadPrebuiltDictionary against files written into a fresh temporary data root for each
 * test. A sealed dictionary from the builder loads into both the marisa trie and the suggestion
 * trie, while a missing, special, oversized, unsealed or damaged file is refused. Each refusal
 * must write exactly one error line naming the file and leave both tries empty. The suggestion
 * trie's child order and look-ups are compared with literal::Trie fed the keys in
 * predictive-search order, and readHunspellWords is checked on small word lists.
 */
#include "dictionaries/PrebuiltDictionary.h"

#include "LiteralSuggestionTrie.h"
#include "TestWords.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "dictionaries/SuggestionTrie.h"
#include "platform/simulated/SimulatedDesktop.h"

#include <gtest/gtest.h>
#include <marisa.h>
#include <marisa/iostream.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>

namespace sulip {
namespace {

namespace fs = std::filesystem;
using test::childOrder;
using test::utf8;

// A data root of its own for each test, removed afterwards.
class PrebuiltDictionaryLoad : public testing::Test {
 protected:
  // The random number in the directory name keeps each test's root apart; TearDown removes the
  // whole tree.
  void SetUp() override {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("sulip-dictionary-test-" + std::to_string(random()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Parents are created here because the cases write straight at this path, including the ones
  // that put a folder, pipe or link there.
  fs::path dictionaryPath() {
    const fs::path path = prebuiltDictionaryPath(root_);
    fs::create_directories(path.parent_path());
    return path;
  }
  // writePrebuiltDictionary appends the seal after the marisa image, and that sealed form is what
  // the load accepts.
  void writeDictionary(const std::vector<std::string>& words) {
    marisa::Trie trie;
    buildPrebuiltDictionary(words, trie);
    std::ofstream out(dictionaryPath(), std::ios::binary);
    writePrebuiltDictionary(out, trie);
  }
  sulip::PrebuiltDictionaryLoad load() { return loadPrebuiltDictionary(root_, dictionaryTrie_, suggestionTrie_, errors_); }

  // A marisa trie that was never filled throws on num_keys, so the throw shows nothing was loaded
  // into it.
  void expectBothTriesEmpty() {
    EXPECT_THROW(dictionaryTrie_.num_keys(), marisa::Exception);
    EXPECT_EQ(suggestionTrie_.root().childCount(), 0u);
    EXPECT_FALSE(suggestionTrie_.root().isEndOfWord());
  }

  platform::SimulatedDesktop desktop_;  // the file system the load reads through
  fs::path root_;
  marisa::Trie dictionaryTrie_;
  SuggestionTrie suggestionTrie_;
  std::ostringstream errors_;
};

TEST_F(PrebuiltDictionaryLoad, LooksUnderPrebuiltDictionariesOfTheDataRoot) {
  EXPECT_EQ(prebuiltDictionaryPath("/data"), fs::path("/data/Dictionaries/Prebuilt/sulip_bn-BD.bin"));
}

// The words mix a shared prefix, a letter after ZWNJ, a letter pair joined by a virama and an
// ASCII key, so the root gets children from several code-point blocks.
TEST_F(PrebuiltDictionaryLoad, AddsEveryKeyInPredictiveSearchOrder) {
  const std::vector<std::string> words = {utf8(U"\u0995\u09BE"),       utf8(U"\u0995\u09BE\u09B2"),
                                          utf8(U"\u0996\u09BE"),       utf8(U"\u200C\u0995"),
                                          utf8(U"\u09AF\u09BE"),       utf8(U"\u099B\u09BF"),
                                          utf8(U"\u0995\u09CD\u09B7"), "abc"};
  writeDictionary(words);
  ASSERT_EQ(load(), sulip::PrebuiltDictionaryLoad::Loaded);
  EXPECT_EQ(errors_.str(), "");
  EXPECT_EQ(dictionaryTrie_.num_keys(), words.size());

  // The order the suggestion trie saw its words in decides its child order.
  literal::Trie reference;
  marisa::Agent agent;
  // An empty query matches every key, so the loop hands all of them to the reference in marisa's
  // predictive-search order.
  agent.set_query("");
  while (dictionaryTrie_.predictive_search(agent)) reference.addWord(std::string(agent.key().ptr(), agent.key().length()));
  std::u32string expected;
  for (const auto& [c, child] : reference.root->children.sequence) expected.push_back(c);
  EXPECT_EQ(childOrder(suggestionTrie_.root()), expected);
  const std::string query = utf8(U"\u0995\u09BE");
  EXPECT_EQ(suggestionTrie_.lookupVariants(query), reference.lookupVariants(query));
}

TEST_F(PrebuiltDictionaryLoad, KeepsTheEmptyKeyOutOfTheSuggestionTrie) {
  writeDictionary({"", utf8(U"\u0995")});
  ASSERT_EQ(load(), sulip::PrebuiltDictionaryLoad::Loaded);
  // marisa counts the empty key, but the suggestion trie skips it and holds only the one letter.
  EXPECT_EQ(dictionaryTrie_.num_keys(), 2u);
  EXPECT_FALSE(suggestionTrie_.root().isEndOfWord());
  EXPECT_EQ(childOrder(suggestionTrie_.root()), U"\u0995");
}

TEST_F(PrebuiltDictionaryLoad, DictionaryWithoutKeysLeavesALoneRoot) {
  writeDictionary({});
  ASSERT_EQ(load(), sulip::PrebuiltDictionaryLoad::Loaded);
  EXPECT_EQ(dictionaryTrie_.num_keys(), 0u);
  EXPECT_EQ(suggestionTrie_.root().childCount(), 0u);
}

TEST_F(PrebuiltDictionaryLoad, OpensADataRootOutsideASCII) {
  // No directory is made here; dictionaryPath creates the non-ASCII folder and its parents when
  // the file is written.
  root_ /= utf8(U"\u09A1\u09C7\u099F\u09BE");
  writeDictionary({utf8(U"\u0995\u09BE")});
  EXPECT_EQ(load(), sulip::PrebuiltDictionaryLoad::Loaded);
}

// A missing file gives Missing rather than Failed and writes nothing to the error stream.
TEST_F(PrebuiltDictionaryLoad, MissingFileLoadsNothingAndSaysNothing) {
  EXPECT_EQ(load(), sulip::PrebuiltDictionaryLoad::Missing);
  EXPECT_EQ(errors_.str(), "");
  expectBothTriesEmpty();
}

// Whatever stands in the dictionary's place is refused before a byte of it
// is read: a pipe would block start-up for ever, a device never ends, and a
// huge file would cost seconds and its size in memory.
TEST_F(PrebuiltDictionaryLoad, SpecialAndHugeFilesAreRefusedUnread) {
  // make puts something at the dictionary's path; saying is text the single error line must
  // contain.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* saying;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directories(p); }, "not a regular file"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"huge file",
       [](const fs::path& p) {
         // Writing one byte creates the file, so resize_file can extend it past the limit.
         std::ofstream(p, std::ios::binary).put('x');
         fs::resize_file(p, kMaxPrebuiltDictionaryBytes + 1);  // sparse: costs no disk
       },
       "larger than"},
      // Twenty times the data root's dictionary, and five times one of
      // 500,000 words: no dictionary of ours.
      {"file of 32 MiB",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary).put('x');
         // 32 << 20 is 33,554,432 bytes; this case passes only while kMaxPrebuiltDictionaryBytes
         // is below that.
         fs::resize_file(p, std::uintmax_t{32} << 20);
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called once per case, so the parent folder is there again after the previous case's
    // remove_all.
    const fs::path path = dictionaryPath();
    c.make(path);
    // Cleared so that the newline count covers this case's output alone.
    errors_.str("");
    EXPECT_EQ(load(), sulip::PrebuiltDictionaryLoad::Failed);
    const std::string line = errors_.str();
    EXPECT_NE(line.find("sulip_bn-BD.bin"), std::string::npos) << line;
    EXPECT_NE(line.find(c.saying), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    expectBothTriesEmpty();
    // Removes whatever make left, a folder included, so the next case starts with nothing at the
    // path.
    fs::remove_all(path);
  }
}

TEST_F(PrebuiltDictionaryLoad, DamagedFileFailsWithALineAndLeavesBothTriesEmpty) {
  writeDictionary({utf8(U"\u0995\u09BE"), utf8(U"\u0996\u09BE\u09B2"), utf8(U"\u0997\u09BE\u09A8")});
  std::ifstream in(dictionaryPath(), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The fixture must not be empty, or the first case would only repeat the empty-file case.
  const std::string notADictionary = [] {
    std::ifstream f(fs::path(SULIP_TEST_FIXTURES) / "not-a-dictionary.bin", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }();
  ASSERT_FALSE(notADictionary.empty());
  // Three contents in turn: the fixture, the first half of a sealed dictionary, and an empty file.
  for (const std::string& content : {notADictionary, whole.substr(0, whole.size() / 2), std::string()}) {
    // Traced by size, since the contents are binary.
    SCOPED_TRACE(content.size());
    std::ofstream(dictionaryPath(), std::ios::binary | std::ios::trunc) << content;
    errors_.str("");
    EXPECT_EQ(load(), sulip::PrebuiltDictionaryLoad::Failed);
    const std::string line = errors_.str();
    EXPECT_NE(line.find("sulip_bn-BD.bin"), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    expectBothTriesEmpty();
  }
}

// Without a seal nothing tells a damaged file from a sound one, and marisa
// lists the keys of this one (a bit of byte 49 flipped) into a crash.
TEST_F(PrebuiltDictionaryLoad, AFileWithoutASealIsRefused) {
  marisa::Trie trie;
  buildPrebuiltDictionary({utf8(U"\u0995\u09BE"), utf8(U"\u0996\u09BE\u09B2"), utf8(U"\u0997\u09BE\u09A8"), "abc",
                           "abd", "xyz"},
                          trie);
  std::ostringstream out;
  // marisa::write gives the bare image, with no seal behind it.
  marisa::write(out, trie);
  const std::string unsealed = out.str();
  std::string damaged = unsealed;
  // Xor with 0x10 flips one bit of byte 49; at() throws if the image is shorter than that.
  damaged.at(49) = static_cast<char>(damaged[49] ^ 0x10);
  for (const std::string& content : {unsealed, damaged}) {
    std::ofstream(dictionaryPath(), std::ios::binary | std::ios::trunc) << content;
    errors_.str("");
    // The bare image and its damaged copy must both fail with the same no-seal message.
    EXPECT_EQ(load(), sulip::PrebuiltDictionaryLoad::Failed);
    EXPECT_NE(errors_.str().find("sulip_bn-BD.bin: the file is damaged (it carries no seal)"), std::string::npos)
        << errors_.str();
    expectBothTriesEmpty();
  }
}

// marisa checks little of a file: most damage inside a dictionary loads
// and then crashes the first search that meets it. A sealed file (the
// builder's) is checked as a whole.
TEST_F(PrebuiltDictionaryLoad, EveryDamagedByteOfASealedFileIsCaughtBeforeAnySearch) {
  // The first letters run from U+0995 to U+09A8, 20 code points, each with four endings, giving 80
  // words, some of them prefixes of others.
  std::vector<std::string> words;
  for (char32_t first = U'\u0995'; first <= U'\u09A8'; ++first)
    for (const char32_t* rest : {U"", U"\u09BE", U"\u09BE\u09B2", U"\u09BF\u09A8\u09BE"})
      words.push_back(utf8(first + std::u32string(rest)));
  marisa::Trie trie;
  buildPrebuiltDictionary(words, trie);
  std::ostringstream sealed;
  writePrebuiltDictionary(sealed, trie);
  const std::string whole = sealed.str();
  // The file is the marisa image followed by a seal of kPrebuiltDictionarySealSize bytes.
  ASSERT_EQ(whole.size(), trie.io_size() + kPrebuiltDictionarySealSize);

  std::ofstream(dictionaryPath(), std::ios::binary | std::ios::trunc) << whole;
  // The undamaged file must load first, so each later failure comes from its one changed byte.
  ASSERT_EQ(load(), sulip::PrebuiltDictionaryLoad::Loaded);
  EXPECT_EQ(dictionaryTrie_.num_keys(), words.size());

  // Damage in the magic leaves a file without a seal, refused as well.
  const std::size_t magicBegin = whole.size() - kPrebuiltDictionarySealSize;
  // A fixed seed makes the bit flipped at each position the same on every run.
  std::mt19937 random(7);
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string damaged = whole;
    // random() % 8 picks one of the eight bits, and every byte of the image and the seal is tried
    // once.
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << random() % 8));
    std::ofstream(dictionaryPath(), std::ios::binary | std::ios::trunc) << damaged;
    // Fresh tries and a fresh stream for each position, so no earlier load's state carries over.
    marisa::Trie dictionary;
    SuggestionTrie suggestions;
    std::ostringstream errors;
    ASSERT_EQ(loadPrebuiltDictionary(root_, dictionary, suggestions, errors), sulip::PrebuiltDictionaryLoad::Failed)
        << at;
    EXPECT_NE(errors.str().find("damaged"), std::string::npos) << errors.str();
  }
  // An image cut short, with the seal behind it or without.
  for (const std::string& damaged : {whole.substr(0, magicBegin - 1) + whole.substr(magicBegin),
                                     whole.substr(0, magicBegin / 2)}) {
    // Two cuts: the image loses its last byte but keeps the seal after it, or only the image's
    // first half is left, with no seal.
    std::ofstream(dictionaryPath(), std::ios::binary | std::ios::trunc) << damaged;
    marisa::Trie dictionary;
    SuggestionTrie suggestions;
    std::ostringstream errors;
    EXPECT_EQ(loadPrebuiltDictionary(root_, dictionary, suggestions, errors), sulip::PrebuiltDictionaryLoad::Failed)
        << damaged.size();
  }
}

// The leading "3" is the word count and is dropped. CRLF and LF endings, the empty line, the "/AB"
// flags and the tab-separated field are all stripped, and the last line needs no newline.
TEST(HunspellWords, ReadsOneWordPerLineWithoutCountFlagsOrEmptyLines) {
  std::istringstream dic("3\r\n" + utf8(U"\u0995\u09BE") + "\r\n\n" + utf8(U"\u0996") + "/AB\n" +
                         utf8(U"\u09A1\u09BC") + "\tpo:noun\n" + utf8(U"\u09DC"));
  // Nothing is normalised: U+09A1 U+09BC stays two code points.
  EXPECT_EQ(readHunspellWords(dic), (std::vector<std::string>{utf8(U"\u0995\u09BE"), utf8(U"\u0996"),
                                                              utf8(U"\u09A1\u09BC"), utf8(U"\u09DC")}));
  // A number is taken as the count only on the first line: here "12" on the second line is kept as
  // a word.
  std::istringstream noCount(utf8(U"\u0995") + "\n" + "12\n");
  EXPECT_EQ(readHunspellWords(noCount), (std::vector<std::string>{utf8(U"\u0995"), "12"}));
}

}  // namespace
}  // namespace sulip
