// The suggestion trie kept as a file beside the dictionary: written and read
// back whole, refused when stale or damaged, and used by the load only when
// it belongs to the dictionary in place.

#include "dictionaries/SuggestionTrieFile.h"

#include "TestWords.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "dictionaries/SuggestionTrie.h"
#include "platform/Services.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "shared/ForwardingFileSystem.h"

#include <gtest/gtest.h>
#include <marisa.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <cstring>
#include <random>
#include <sstream>

namespace sulip {
namespace {

namespace fs = std::filesystem;
using test::utf8;
using Fault = SuggestionTrieImageFault;

// Words that share prefixes, a node holding two words (bytes that differ,
// code points that agree: a three-byte and an overlong four-byte form of
// U+0995) and letters of two code-point blocks under one node.
std::vector<std::string> sampleWords() {
  std::vector<std::string> words;
  for (char32_t first = U'\u0995'; first <= U'\u099F'; ++first)
    for (const char32_t* rest : {U"", U"\u09BE", U"\u09BE\u09B2", U"\u09BF\u09A8\u09BE", U"\u200C\u09B0"})
      words.push_back(utf8(first + std::u32string(rest)));
  words.push_back(test::bytes({0xF0, 0x80, 0xA6, 0x95}));
  return words;
}

// The suggestion trie the load builds from a dictionary of `words`.
void fill(SuggestionTrie& trie, const std::vector<std::string>& words) {
  marisa::Trie dictionary;
  buildPrebuiltDictionary(words, dictionary);
  addDictionaryWords(dictionary, trie);
}

std::string imageOf(const std::vector<std::string>& words, std::string_view seal) {
  SuggestionTrie trie;
  fill(trie, words);
  return suggestionTrieImage(trie.frozen(), seal);
}

const std::string kSeal = "SulipDic" + test::bytes({1, 2, 3, 4, 5, 6, 7, 8});
const std::string kOtherSeal = "SulipDic" + test::bytes({1, 2, 3, 4, 5, 6, 7, 9});

void expectSameTrie(const FrozenTrie& got, const FrozenTrie& expected) {
  const TrieArrays a = got.arrays();
  const TrieArrays b = expected.arrays();
  EXPECT_EQ(a.codePoints, b.codePoints);
  EXPECT_EQ(a.childBegin, b.childBegin);
  EXPECT_EQ(a.wordBegin, b.wordBegin);
  EXPECT_EQ(a.wordKeys, b.wordKeys);
  EXPECT_EQ(a.keyBytes, b.keyBytes);
  EXPECT_EQ(a.keyEnds, b.keyEnds);
}

TEST(SuggestionTrieImage, ReadsBackTheTrieItWasWrittenFrom) {
  SuggestionTrie built;
  fill(built, sampleWords());
  const FrozenTrie& frozen = built.frozen();
  bool twoWordsInANode = false;
  for (std::size_t i = 0; i < frozen.nodeCount(); ++i) twoWordsInANode |= frozen.wordBegin[i + 1] - frozen.wordBegin[i] == 2;
  ASSERT_TRUE(twoWordsInANode);
  const std::string image = suggestionTrieImage(built.frozen(), kSeal);
  EXPECT_EQ(image.size() % 8, 0u);
  Fault fault = Fault::Damaged;
  std::optional<FrozenTrie> read = readSuggestionTrieImage(image, kSeal, &fault);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(fault, Fault::None);
  expectSameTrie(*read, built.frozen());

  SuggestionTrie adopted;
  adopted.adopt(std::move(*read));
  for (const char32_t* query : {U"\u0995\u09BE", U"\u0996\u09BF", U"\u09A0\u09BE\u09B2", U"\u0995"}) {
    SCOPED_TRACE(utf8(query));
    EXPECT_EQ(adopted.lookupVariants(utf8(query)), built.lookupVariants(utf8(query)));
  }
  // Words added later go on from the file's trie as from the built one.
  SuggestionTrie grown;
  fill(grown, sampleWords());
  adopted.addWord(utf8(U"\u0995\u09C7"));
  grown.addWord(utf8(U"\u0995\u09C7"));
  expectSameTrie(adopted.frozen(), grown.frozen());

  const std::string empty = suggestionTrieImage(SuggestionTrie().frozen(), kSeal);
  read = readSuggestionTrieImage(empty, kSeal);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->nodeCount(), 1u);
}

// The arrays are used where the bytes lie, as a mapped file holds them;
// bytes at an address they cannot be read from in place are copied first.
TEST(SuggestionTrieImage, ArraysAreUsedInPlaceWhenAligned) {
  SuggestionTrie built;
  fill(built, sampleWords());
  const std::string image = suggestionTrieImage(built.frozen(), kSeal);
  auto held = std::make_shared<std::vector<std::uint64_t>>(image.size() / 8 + 1);
  char* const base = reinterpret_cast<char*>(held->data());
  for (const std::size_t offset : {0, 1, 4}) {
    SCOPED_TRACE(offset);
    std::memcpy(base + offset, image.data(), image.size());
    const std::string_view bytes(base + offset, image.size());
    std::optional<FrozenTrie> read = readSuggestionTrieImage(held, bytes, kSeal);
    ASSERT_TRUE(read.has_value());
    expectSameTrie(*read, built.frozen());
    const auto* keys = read->keys.bytes().data();
    EXPECT_EQ(keys >= bytes.data() && keys < bytes.data() + bytes.size(), offset == 0);
  }
}

TEST(SuggestionTrieImage, EveryChangedByteAndEveryCutIsRefused) {
  const std::string image = imageOf(sampleWords(), kSeal);
  // Magic, version, byte-order mark and seal: a file of another kind.
  constexpr std::size_t kIdentityEnd = 8 + 4 + 4 + 16;
  std::mt19937 random(11);
  for (std::size_t at = 0; at < image.size(); ++at) {
    std::string damaged = image;
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << random() % 8));
    Fault fault = Fault::None;
    ASSERT_FALSE(readSuggestionTrieImage(damaged, kSeal, &fault).has_value()) << at;
    EXPECT_EQ(fault, at < kIdentityEnd ? Fault::Stale : Fault::Damaged) << at;
  }
  for (const std::size_t size : {std::size_t{0}, std::size_t{7}, kIdentityEnd, image.size() / 2, image.size() - 8,
                                 image.size() - 1}) {
    Fault fault = Fault::None;
    EXPECT_FALSE(readSuggestionTrieImage(image.substr(0, size), kSeal, &fault).has_value()) << size;
    EXPECT_EQ(fault, Fault::Damaged) << size;
  }
  Fault fault = Fault::None;
  EXPECT_FALSE(readSuggestionTrieImage(image + std::string(8, '\0'), kSeal, &fault).has_value());
  EXPECT_EQ(fault, Fault::Damaged);
  EXPECT_FALSE(readSuggestionTrieImage(image, kOtherSeal, &fault).has_value());
  EXPECT_EQ(fault, Fault::Stale);
}

// A file whose checksum is right but whose arrays point out of bounds or
// round in a circle (written on purpose, or by a faulty builder) is still
// never trusted.
TEST(SuggestionTrieImage, ArraysThatLeaveTheirBoundsAreRefusedWhateverTheChecksum) {
  SuggestionTrie trie;
  fill(trie, sampleWords());
  const FrozenTrie& sound = trie.frozen();
  const std::size_t nodes = sound.nodeCount();
  struct Case {
    const char* name;
    std::function<void(TrieArrays&)> damage;
  };
  const Case cases[] = {
      {"a child before its parent (a circle)", [](TrieArrays& t) { t.childBegin[1] = 1; }},
      {"the root's children not first", [](TrieArrays& t) { t.childBegin[0] = 2; }},
      {"child ranges falling", [](TrieArrays& t) { std::swap(t.childBegin[1], t.childBegin[2]); }},
      {"children past the last node", [nodes](TrieArrays& t) { t.childBegin[nodes] = static_cast<std::uint32_t>(nodes + 1); }},
      {"word ranges falling", [](TrieArrays& t) { t.wordBegin[3] = t.wordBegin[4] + 1; }},
      {"words past the word list",
       [nodes](TrieArrays& t) { t.wordBegin[nodes] = static_cast<std::uint32_t>(t.wordKeys.size() + 1); }},
      {"a word that is no key", [](TrieArrays& t) { t.wordKeys[0] = static_cast<std::uint32_t>(t.keyEnds.size()); }},
      {"a key ending past the bytes",
       [](TrieArrays& t) { t.keyEnds[0] = static_cast<std::uint32_t>(t.keyBytes.size() + 1); }},
      {"key ends falling", [](TrieArrays& t) { t.keyEnds[1] = t.keyEnds[0] - 1; }},
      {"a root with a code point", [](TrieArrays& t) { t.codePoints[0] = U'\u0995'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrieArrays damaged = sound.arrays();
    c.damage(damaged);
    Fault fault = Fault::None;
    EXPECT_FALSE(readSuggestionTrieImage(suggestionTrieImage(FrozenTrie(std::move(damaged)), kSeal), kSeal, &fault)
                     .has_value());
    EXPECT_EQ(fault, Fault::Damaged);
  }
}

// The load with a trie file beside the dictionary.
class SuggestionTrieFileLoad : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("sulip-trie-file-test-" + std::to_string(random()));
    fs::create_directories(prebuiltDictionaryPath(root_).parent_path());
  }
  void TearDown() override { fs::remove_all(root_); }

  // Writes the dictionary and gives its seal.
  std::string writeDictionary(const std::vector<std::string>& words) {
    marisa::Trie trie;
    buildPrebuiltDictionary(words, trie);
    std::ostringstream out;
    writePrebuiltDictionary(out, trie);
    const std::string file = out.str();
    std::ofstream(prebuiltDictionaryPath(root_), std::ios::binary | std::ios::trunc) << file;
    return file.substr(file.size() - kPrebuiltDictionarySealSize);
  }
  void writeTrieFile(const std::string& bytes) {
    std::ofstream(suggestionTrieFilePath(root_), std::ios::binary | std::ios::trunc) << bytes;
  }
  // The words of the trie the load left, by a look-up that lists them all.
  std::vector<std::string> loadedCompletions(std::u32string_view prefix) {
    marisa::Trie dictionary;
    trie_ = std::make_unique<SuggestionTrie>();
    errors_.str("");
    EXPECT_EQ(loadPrebuiltDictionary(root_, dictionary, *trie_, errors_), PrebuiltDictionaryLoad::Loaded);
    return trie_->lookupVariants(utf8(prefix));
  }

  platform::SimulatedDesktop desktop_;
  fs::path root_;
  std::unique_ptr<SuggestionTrie> trie_;
  std::ostringstream errors_;
};

const std::vector<std::string> kDictionaryWords = {utf8(U"\u0995\u09BE"), utf8(U"\u0995\u09BE\u09B2"),
                                                   utf8(U"\u0995\u09BE\u09A8")};
const std::vector<std::string> kOtherWords = {utf8(U"\u0995\u09BE"), utf8(U"\u0995\u09BE\u09B0")};

TEST_F(SuggestionTrieFileLoad, TheFileOfThisDictionaryIsUsedInsteadOfBuilding) {
  const std::string seal = writeDictionary(kDictionaryWords);
  EXPECT_EQ(loadedCompletions(U"\u0995\u09BE").size(), 3u) << "no file: built from the dictionary";

  // A file of other words, made for this dictionary's seal: only its words
  // show, so the file is what was read.
  writeTrieFile(imageOf(kOtherWords, seal));
  const std::vector<std::string> fromFile = loadedCompletions(U"\u0995\u09BE");
  EXPECT_EQ(fromFile.size(), 2u);
  EXPECT_EQ(std::count(fromFile.begin(), fromFile.end(), utf8(U"\u0995\u09BE\u09B0")), 1);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(SuggestionTrieFileLoad, AStaleOrDamagedFileIsPassedOverAndTheTrieBuilt) {
  const std::string oldSeal = writeDictionary(kOtherWords);
  const std::string old = imageOf(kOtherWords, oldSeal);
  const std::string seal = writeDictionary(kDictionaryWords);
  ASSERT_NE(seal, oldSeal);
  std::string damaged = imageOf(kDictionaryWords, seal);
  damaged[damaged.size() / 2] ^= 0x04;
  struct Case {
    const char* name;
    std::string file;
    bool saysSo;
  };
  const Case cases[] = {
      {"built from the dictionary before", old, false},
      {"damaged", damaged, true},
      {"cut short", damaged.substr(0, 40), true},
      {"empty", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTrieFile(c.file);
    EXPECT_EQ(loadedCompletions(U"\u0995\u09BE").size(), 3u);
    const std::string line = errors_.str();
    if (c.saysSo) {
      EXPECT_NE(line.find("sulip_bn-BD.trie is damaged"), std::string::npos) << line;
      EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    } else {
      EXPECT_EQ(line, "");
    }
  }
}

// A data root rebuilt or reinstalled while the program runs changes the
// file in place (cut short, or written over as cp and install do): the trie
// loaded before keeps the words it was checked with.
TEST_F(SuggestionTrieFileLoad, AFileChangedInPlaceLeavesTheLoadedTrieAsItWas) {
  const std::string seal = writeDictionary(kDictionaryWords);
  const std::string file = imageOf(kOtherWords, seal);
  std::string scrambled = file;
  for (std::size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
  };
  const Case cases[] = {
      {"emptied", [](const fs::path& path) { fs::resize_file(path, 0); }},
      {"cut to half", [&](const fs::path& path) { fs::resize_file(path, file.size() / 2); }},
      {"written over by another trie", [&](const fs::path&) { writeTrieFile(imageOf(kDictionaryWords, seal)); }},
      {"written over by other bytes", [&](const fs::path&) { writeTrieFile(scrambled); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTrieFile(file);
    const std::vector<std::string> loaded = loadedCompletions(U"\u0995\u09BE");
    ASSERT_EQ(loaded.size(), 2u) << "the file's words";
    c.change(suggestionTrieFilePath(root_));
    EXPECT_EQ(trie_->lookupVariants(utf8(U"\u0995\u09BE")), loaded);
    EXPECT_EQ(trie_->lookupVariants(utf8(U"\u0995\u09BE\u09B0")).size(), 1u);
  }
}

// What cannot be read whole without blocking is never opened for reading,
// nor a file larger than any trie of ours (a sparse one costs no disk).
TEST_F(SuggestionTrieFileLoad, ASpecialOrHugeFileInItsPlaceIsNeverRead) {
  writeDictionary(kDictionaryWords);
  const auto sparse = [](std::uintmax_t size) {
    return [size](const fs::path& p) {
      std::ofstream(p, std::ios::binary).put('x');
      fs::resize_file(p, size);
    };
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directories(p); }},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"larger than the limit", sparse(kMaxSuggestionTrieFileBytes + 1)},
      // Nine times the data root's trie, four times the trie of 500,000
      // words.
      {"file of 64 MiB", sparse(std::uintmax_t{64} << 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = suggestionTrieFilePath(root_);
    c.make(path);
    EXPECT_EQ(loadedCompletions(U"\u0995\u09BE").size(), 3u);
    EXPECT_NE(errors_.str().find("cannot be read"), std::string::npos) << errors_.str();
    fs::remove_all(path);
  }
}

// The desktop's file system, counting the bytes each read of the trie file
// hands back.
class CountingFileSystem final : public test::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  mutable std::uintmax_t trieBytesRead = 0;

  platform::FileRead readFile(const fs::path& path, std::uintmax_t maxBytes, std::string& bytes) const override {
    const platform::FileRead read = ForwardingFileSystem::readFile(path, maxBytes, bytes);
    count(path, bytes);
    return read;
  }
  platform::FileRead readFileStart(const fs::path& path, std::size_t count, std::string& bytes,
                                   std::uintmax_t& size) const override {
    const platform::FileRead read = ForwardingFileSystem::readFileStart(path, count, bytes, size);
    this->count(path, bytes);
    return read;
  }
  platform::FileRead readFileApart(const fs::path& path, std::uintmax_t maxBytes,
                                   std::shared_ptr<const platform::FileBytes>& bytes) const override {
    const platform::FileRead read = ForwardingFileSystem::readFileApart(path, maxBytes, bytes);
    if (bytes) count(path, bytes->bytes());
    return read;
  }

 private:
  void count(const fs::path& path, std::string_view bytes) const {
    if (path.extension() == ".trie") trieBytesRead += bytes.size();
  }
};

// A file whose header already shows it cannot be used (another format,
// version or dictionary, or counts that do not fit its size) is refused
// after its header, the first 64 bytes, however large it is; each is
// reported as when it was read whole. A sound file is read whole.
TEST_F(SuggestionTrieFileLoad, AFileIsRefusedByItsHeaderWithoutReadingTheRest) {
  constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 16 + 4 * 8;
  constexpr std::uintmax_t kLarge = std::uintmax_t{40} << 20;  // below the limit, sparse: costs no disk
  const std::string oldSeal = writeDictionary(kOtherWords);
  const std::string old = imageOf(kOtherWords, oldSeal);
  const std::string seal = writeDictionary(kDictionaryWords);
  const std::string sound = imageOf(kOtherWords, seal);
  std::string otherVersion = sound;
  otherVersion[8] ^= 0x01;
  std::string countPast32Bits = sound;
  countPast32Bits.replace(8 + 4 + 4 + 16, 8, test::bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  struct Case {
    const char* name;
    std::string file;
    std::uintmax_t sparseSize;  // 0: as it is
    const char* saying;         // in the one line written, or "" for none
    std::size_t completions;    // 3 built from the dictionary, 2 the file's
    std::uintmax_t bytesRead;
  };
  const Case cases[] = {
      {"another format, large", "not a trie", kLarge, "", 3, kHeaderBytes},
      // No magic: taken for another format, as when it was read whole.
      {"zeros, large", "", kLarge, "", 3, kHeaderBytes},
      {"another dictionary's, large", old, kLarge, "", 3, kHeaderBytes},
      {"another version", otherVersion, 0, "", 3, kHeaderBytes},
      {"counts smaller than the file", sound, kLarge, "is damaged", 3, kHeaderBytes},
      {"a count past 32 bits", countPast32Bits, kLarge, "is damaged", 3, kHeaderBytes},
      {"cut short in its arrays", sound.substr(0, sound.size() / 2), 0, "is damaged", 3, kHeaderBytes},
      {"cut short in its header", sound.substr(0, 40), 0, "is damaged", 3, 40},
      {"empty", "", 0, "is damaged", 3, 0},
      {"sound", sound, 0, "", 2, kHeaderBytes + sound.size()},
  };
  CountingFileSystem counting(desktop_.fileSystem());
  platform::Services services = platform::services();
  services.fileSystem = &counting;
  const platform::Services previous = platform::install(services);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTrieFile(c.file);
    if (c.sparseSize != 0) fs::resize_file(suggestionTrieFilePath(root_), c.sparseSize);
    counting.trieBytesRead = 0;
    EXPECT_EQ(loadedCompletions(U"\u0995\u09BE").size(), c.completions);
    EXPECT_EQ(counting.trieBytesRead, c.bytesRead);
    const std::string line = errors_.str();
    if (*c.saying == '\0') {
      EXPECT_EQ(line, "");
    } else {
      EXPECT_NE(line.find(std::string("sulip_bn-BD.trie ") + c.saying), std::string::npos) << line;
      EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
  }
  platform::install(previous);
}

}  // namespace
}  // namespace sulip
