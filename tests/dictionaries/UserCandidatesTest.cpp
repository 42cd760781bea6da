/*
 * Tests for the store of learnt words. It maps what was typed to a chosen word, reads its file as
 * a lenient JSON object, and writes a compact one ending in CRLF. The UserWords fixture points the
 * simulated desktop's ProgramData at a fresh temporary folder, so the store's default path lands
 * there. `through` swaps in a different file system for one block of calls. Tests that pass a
 * write callable to the constructor decide what writing reaches the disk, to imitate a full disk.
 * `setProblemReport` collects the messages, so tests can check how often the user is told of a
 * failure.
 */
#include "dictionaries/UserCandidates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "shared/FailingFileSystem.h"
#include "shared/ForwardingFileSystem.h"
#include "shared/LinkPlantingFileSystem.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;
using Pairs = UserCandidates::Pairs;

// A u8 literal is of char8_t, which std::string does not take, so its bytes are reinterpreted as
// char.
std::string bn(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Two different UTF-8 values, so a test can tell a replaced word from a kept one.
const std::string kAmi = bn(u8"\u0986\u09AE\u09BF");        // the learnt word for "ami"
const std::string kTumi = bn(u8"\u09A4\u09C1\u09AE\u09BF");  // for "tumi"

// Binary mode keeps CRLF as written. A file that cannot be opened reads as an empty string,
// because the stream yields no characters.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating makes a shorter text replace a longer one fully. Binary mode stops any newline
// translation.
void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted, so expected lists do not depend on the order the directory is iterated in.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A simulated desktop whose ProgramData is a fresh folder holding the
// learned-words folder; the file itself is written by each test.
class UserWords : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // A random suffix keeps runs from sharing or inheriting a folder.
    programData_ = fs::temp_directory_path() / ("sulip-user-words-" + std::to_string(random()));
    folder_ = programData_ / "Sulip" / "Dictionaries" / "User";
    fs::create_directories(folder_);
    // The store reads ProgramData from the simulated environment each time it builds its path, so
    // this points it at the fresh folder.
    desktop_.environment().set(u"ProgramData", programData_.u16string());
  }
  void TearDown() override {
    std::error_code error;
    // Write access is restored first, since a test may leave the file read-only. The error_code
    // overloads keep teardown from throwing when the file or folder is already gone.
    fs::permissions(file(), fs::perms::owner_all, error);
    fs::remove_all(programData_, error);
  }

  fs::path file() const { return folder_ / "user_candidates.map"; }
  // Runs `run` with the desktop's files seen through `files`.
  static void through(platform::FileSystem& files, const std::function<void()>& run) {
    // Only the file system is replaced; every other service stays as installed. The earlier
    // services come back after `run`.
    platform::Services services = platform::services();
    services.fileSystem = &files;
    const platform::Services previous = platform::install(services);
    run();
    platform::install(previous);
  }
  void writeFile(std::string_view bytes) const { writeBytes(file(), bytes); }
  std::string fileBytes() const { return readBytes(file()); }
  static std::string fixture(const char* name) {
    // The fixture folder is named by the build through SULIP_TEST_FIXTURES.
    return readBytes(fs::path(SULIP_TEST_FIXTURES) / "user" / name);
  }

  platform::SimulatedDesktop desktop_;
  fs::path programData_;
  fs::path folder_;
};

TEST_F(UserWords, PathIsUnderProgramDataAndFollowsTheVariable) {
  // The path is built fresh on each call. Unsetting the variable leaves a path from the root, and
  // a lone surrogate becomes U+FFFD in the folder name.
  EXPECT_EQ(userCandidatesPath(), programData_ / "Sulip" / "Dictionaries" / "User" / "user_candidates.map");
  desktop_.environment().set(u"ProgramData", u"/elsewhere");
  EXPECT_EQ(userCandidatesPath(), fs::path("/elsewhere/Sulip/Dictionaries/User/user_candidates.map"));
  desktop_.environment().unset(u"ProgramData");
  EXPECT_EQ(userCandidatesPath(), fs::path("/Sulip/Dictionaries/User/user_candidates.map"));
  // a value that is not valid UTF-16 names no folder, and breaks nothing
  desktop_.environment().set(u"ProgramData", std::u16string(1, u'\xD800'));
  EXPECT_EQ(userCandidatesPath(), fs::path(u8"\uFFFD/Sulip/Dictionaries/User/user_candidates.map"));
  // A store built on that odd path still starts, with no words.
  UserCandidates words;
  EXPECT_TRUE(words.pairs().empty());
}

TEST_F(UserWords, NoFileGivesAnEmptyStoreAndTheFirstSaveCreatesIt) {
  UserCandidates words;
  EXPECT_TRUE(words.pairs().empty());
  // A name never learnt comes back unchanged as its own candidate.
  EXPECT_EQ(words.getCandidate("ami"), "ami");
  words.save();
  // Even with no words, the first save creates the file, as an empty object plus CRLF.
  EXPECT_EQ(fileBytes(), "{}\r\n");
  words.learn(1, "ami", kAmi);
  words.save();
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
  // Only the file remains, so no temporary file outlives the save.
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
}

TEST_F(UserWords, LearnWithFlagZeroOnlyReplacesAWordLearntBefore) {
  UserCandidates words;
  // Flag 0 only updates a name already present, so on an empty store it adds nothing.
  words.learn(0, "ami", kAmi);
  EXPECT_EQ(words.getCandidate("ami"), "ami");
  EXPECT_TRUE(words.pairs().empty());

  words.learn(3, "ami", kTumi);
  EXPECT_EQ(words.getCandidate("ami"), kTumi);
  words.learn(0, "ami", kAmi);
  EXPECT_EQ(words.getCandidate("ami"), kAmi);
  // Any non-zero flag, negative included, adds the name or replaces its word.
  words.learn(-1, "ami", kTumi);  // any flag but 0 learns
  EXPECT_EQ(words.getCandidate("ami"), kTumi);
  words.learn(2, "tumi", kTumi);
  EXPECT_EQ(words.pairs(), (Pairs{{"ami", kTumi}, {"tumi", kTumi}}));
}

TEST_F(UserWords, GetCandidateMatchesExactlyAndCaseSensitively) {
  UserCandidates words;
  words.learn(1, "ami", kAmi);
  // Case, length, a leading space and the empty string all miss, so each comes back as given.
  for (const char* other : {"Ami", "AMI", "am", "amii", " ami", ""}) {
    EXPECT_EQ(words.getCandidate(other), other);
  }
  EXPECT_EQ(words.getCandidate("ami"), kAmi);
  EXPECT_EQ(words.pairs().size(), 1u);
}

TEST_F(UserWords, SaveAfterAFlagZeroMissStillRewritesTheFile) {
  // A hand-written file with spaces and LF. The save after a flag-0 miss still rewrites it in
  // compact form with CRLF.
  writeFile("{ \"ami\" : \"x\" }\n");
  UserCandidates words;
  words.learn(0, "tumi", kTumi);
  words.save();
  EXPECT_EQ(fileBytes(), "{\"ami\":\"x\"}\r\n");
}

// --- The writer's bytes -------------------------------------------------

TEST(UserWordsWriter, EscapesExactlyEightBytesAndLeavesEveryOtherByteRaw) {
  std::string everyByte;
  // Bytes 1 to 255; the NUL byte is not part of this text.
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  std::string expected = "{\"k\":\"";
  for (int b = 1; b < 256; ++b) {
    // Only these eight bytes get a backslash escape, '/' among them. Other control bytes and every
    // byte from 0x80 up are written raw.
    switch (b) {
      case '"': expected += "\\\""; break;
      case '\\': expected += "\\\\"; break;
      case '/': expected += "\\/"; break;
      case 0x08: expected += "\\b"; break;
      case 0x09: expected += "\\t"; break;
      case 0x0A: expected += "\\n"; break;
      case 0x0C: expected += "\\f"; break;
      case 0x0D: expected += "\\r"; break;
      default: expected += static_cast<char>(b);
    }
  }
  expected += "\"}\r\n";
  const std::string written = UserCandidates::serialize(Pairs{{"k", everyByte}});
  EXPECT_EQ(written, expected);
  EXPECT_EQ(written.find("\\u"), std::string::npos);
  // and every byte reads back as it was stored
  EXPECT_EQ(UserCandidates::parse(written), (Pairs{{"k", everyByte}}));
}

TEST(UserWordsWriter, WritesMembersInSignedByteOrderWithoutEmptyNames) {
  // kAmi starts with 0xE0, which is negative as a signed char. It therefore sorts before "a", and
  // "a" goes before "ab" before "b". The empty name is dropped.
  const Pairs pairs{{"b", "3"}, {"ab", "2"}, {"a", "1"}, {kAmi, "0"}, {"", "dropped"}, {"a/b\"c\\", kTumi}};
  EXPECT_EQ(UserCandidates::serialize(pairs),
            "{\"" + kAmi + "\":\"0\",\"a\":\"1\",\"a\\/b\\\"c\\\\\":\"" + kTumi +
                "\",\"ab\":\"2\",\"b\":\"3\"}\r\n");
  // The empty object is exactly the four bytes '{', '}', CR, LF.
  EXPECT_EQ(UserCandidates::serialize({}), std::string("\x7B\x7D\x0D\x0A"));
  EXPECT_EQ(UserCandidates::serialize(Pairs{{"", "x"}}), "{}\r\n");
}

TEST(UserWordsWriter, RoundTripsLongAndOddTextWithoutLimit) {
  Pairs pairs;
  // Neither length nor content is limited. A name of 12000 bytes and 50000 raw high bytes both
  // round-trip.
  pairs[std::string(12000, 'a')] = std::string(50000, '\xE0');
  // The length argument keeps the embedded NUL, so the name is ten bytes long.
  pairs[std::string("nul\0inside", 10)] = std::string("\x01\x7F\xFF\"\\/", 6);
  pairs["\xC3"] = "invalid UTF-8 \xFE\x80";
  EXPECT_EQ(UserCandidates::parse(UserCandidates::serialize(pairs)), pairs);
}

// --- The reader ---------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string text;
  // nullopt means the whole text is rejected, not read as empty.
  std::optional<Pairs> expected;  // nullopt: the text is not read
};

TEST(UserWordsReader, ReadsTheFormatLeniently) {
  const std::vector<ReadCase> cases = {
      {"empty object", "{}", Pairs{}},
      {"whitespace around and between tokens", " \r\n\t{ \"a\" :\r\"1\"\n,\t\"b\":\"2\" } \r\n",
       Pairs{{"a", "1"}, {"b", "2"}}},
      {"later duplicate wins", R"({"a":"1","b":"2","a":"3"})", Pairs{{"a", "3"}, {"b", "2"}}},
      {"literals and numbers as written", R"({"t":true,"f":false,"n":null,"i":12,"d":-0.50e+3,"z":0})",
       Pairs{{"t", "true"}, {"f", "false"}, {"n", "null"}, {"i", "12"}, {"d", "-0.50e+3"}, {"z", "0"}}},
      {"nested values as empty text", R"({"o":{},"a":[],"deep":{"x":[1,{"y":[true,null,"s"]}],"z":{}}})",
       Pairs{{"o", ""}, {"a", ""}, {"deep", ""}}},
      {"escapes undone", R"({"\"\\\/\b\t\n\f\r":"\u0041\u007f\u0001"})",
       Pairs{{"\"\\/\b\t\n\f\r", "A\x7F\x01"}}},
      {"\\u0000 ends the text", R"({"ab\u0000cd":"x\u0000\"y"})", Pairs{{"ab", "x"}}},
      {"escapes above U+007F as UTF-8", R"({"k":"\u09AC\ud83d\ude00\ud800"})",
       Pairs{{"k", "\xE0\xA6\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD"}}},
      {"raw control and Bangla bytes", "{\"\x01\x1F\":\"" + kAmi + "\t\n\"}", Pairs{{"\x01\x1F", kAmi + "\t\n"}}},
      {"empty name kept", R"({"":"x"})", Pairs{{"", "x"}}},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF{\"a\":\"1\"}", Pairs{{"a", "1"}}},
      {"nothing", "", std::nullopt},
      {"only a line break", "\r\n", std::nullopt},
      {"empty array", "[]", std::nullopt},
      {"lone string", "\"ami\"", std::nullopt},
      {"number", "12", std::nullopt},
      {"true", "true", std::nullopt},
      {"null", "null", std::nullopt},
      {"text after the object", "{}x", std::nullopt},
      {"second object", "{}{}", std::nullopt},
      {"truncated", "{\"a\":\"1\",\"b\":\"", std::nullopt},
      {"truncated in an escape", "{\"a\":\"\\", std::nullopt},
      {"missing brace", "{\"a\":\"1\"", std::nullopt},
      {"trailing comma", "{\"a\":\"1\",}", std::nullopt},
      {"missing colon", "{\"a\" \"1\"}", std::nullopt},
      {"unquoted name", "{a:\"1\"}", std::nullopt},
      {"single quotes", "{'a':'1'}", std::nullopt},
      {"bad escape", "{\"a\":\"\\x\"}", std::nullopt},
      {"short \\u escape", "{\"a\":\"\\u12\"}", std::nullopt},
      {"bad literal", "{\"a\":tru}", std::nullopt},
      {"literal run on", "{\"a\":truex}", std::nullopt},
      {"leading zero", "{\"a\":01}", std::nullopt},
      {"bare minus", "{\"a\":-}", std::nullopt},
      {"number without digits after point", "{\"a\":1.}", std::nullopt},
      {"mismatched nesting", "{\"a\":[1}}", std::nullopt},
      {"unclosed nesting", "{\"a\":[[1]}", std::nullopt},
      {"nested trailing comma", "{\"a\":[1,]}", std::nullopt},
      {"nested member without value", "{\"a\":{\"b\":}}", std::nullopt},
      {"UTF-16 byte-order mark", "\xFF\xFE{\0}\0", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    // parse returns std::optional<Pairs>, so a rejected text compares equal to nullopt.
    EXPECT_EQ(UserCandidates::parse(c.text), c.expected) << c.name;
  }
}

TEST(UserWordsReader, SkipsADeeplyNestedPlantedValueWithoutRecursion) {
  const std::size_t depth = 1'000'000;
  std::string nested = "{\"a\":\"1\",\"deep\":";
  // Levels alternate: odd ones open an object member {"k": and even ones open an array.
  for (std::size_t i = 0; i < depth; ++i) nested += (i % 2 ? "{\"k\":" : "[");
  nested += "0";
  // Closers run from the deepest level out, so level i's closer matches its opener. The innermost
  // is i = depth - 1, which is odd and closes with }.
  for (std::size_t i = depth; i-- > 0;) nested += (i % 2 ? "}" : "]");
  // A million levels deep, the nested value still becomes empty text, and the member after it is
  // still read.
  EXPECT_EQ(UserCandidates::parse(nested + ",\"b\":\"2\"}"), (Pairs{{"a", "1"}, {"deep", ""}, {"b", "2"}}));
  EXPECT_EQ(UserCandidates::parse(nested + "}"), (Pairs{{"a", "1"}, {"deep", ""}}));
  // This drops the outermost closer, the ] of level 0. The nesting no longer balances, so the text
  // is rejected.
  nested.pop_back();  // one closer short
  EXPECT_EQ(UserCandidates::parse(nested + "}"), std::nullopt);
}

TEST_F(UserWords, AFileWrittenByHandIsReadInFullAndSavedCompact) {
  // The fixture has spaces and LF line ends. Its four members are read, including a number kept as
  // "12" and an empty value.
  writeFile(fixture("spaced-lf.map"));
  UserCandidates words;
  EXPECT_EQ(words.pairs(), (Pairs{{"ami", kAmi}, {"tumi", kTumi}, {"ki", "12"}, {"na", ""}}));
  words.save();
  // Saved compact, sorted by name, with CRLF.
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\",\"ki\":\"12\",\"na\":\"\",\"tumi\":\"" + kTumi + "\"}\r\n");
}

TEST_F(UserWords, ADuplicateNameIsWrittenOnceWithItsLastValue) {
  writeFile(R"({"ami":"1","ami":"2"})");
  UserCandidates words;
  words.save();
  // Since reading keeps only the later value, the save writes the name once.
  EXPECT_EQ(fileBytes(), "{\"ami\":\"2\"}\r\n");
}

TEST_F(UserWords, AnEmptyNameIsReadButNotWrittenBack) {
  writeFile(R"({"":"x","a":"1"})");
  UserCandidates words;
  // The reader keeps an empty name, but serialize drops it, so the file loses it.
  EXPECT_EQ(words.pairs(), (Pairs{{"", "x"}, {"a", "1"}}));
  words.save();
  EXPECT_EQ(fileBytes(), "{\"a\":\"1\"}\r\n");
}

TEST_F(UserWords, EmptyAndWhitespaceFilesAreOverwrittenWithoutKeepingACopy) {
  // Empty and whitespace-only texts read as an empty store. Unlike a broken file, they are
  // replaced without a .broken copy.
  for (const char* text : {"", "\r\n", " \t "}) {
    writeFile(text);
    UserCandidates words;
    EXPECT_TRUE(words.pairs().empty());
    words.learn(1, "ami", kAmi);
    words.save();
    EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
  }
}

// --- Saving never loses the learned words ---------------------------------

TEST_F(UserWords, AFreshDataRootGetsItsFolderAtTheFirstSave) {
  // A data root as it is built: the prebuilt files, no folder for the user.
  fs::remove_all(folder_);
  // Only Prebuilt exists under the data root. The save must create the User folder itself, and any
  // report fails the test.
  fs::create_directories(programData_ / "Sulip" / "Dictionaries" / "Prebuilt");
  UserCandidates words;
  words.setProblemReport([](const std::u16string& text) { ADD_FAILURE() << "told " << text.size(); });
  words.learn(1, "ami", kAmi);
  words.save();
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
  // and a new run reads them
  EXPECT_EQ(UserCandidates().getCandidate("ami"), kAmi);
}

TEST_F(UserWords, WithoutADataRootNothingIsMadeAndTheFailureIsToldOnce) {
  // With the whole Sulip folder gone, the save does not recreate it.
  fs::remove_all(programData_ / "Sulip");
  UserCandidates words;
  std::vector<std::u16string> told;
  words.setProblemReport([&](const std::u16string& text) { told.push_back(text); });
  words.learn(1, "ami", kAmi);
  words.save();
  words.save();
  EXPECT_FALSE(fs::exists(programData_ / "Sulip"));
  EXPECT_EQ(words.getCandidate("ami"), kAmi);
  // Two failing saves, one message, and it names the file. The word stays in memory meanwhile.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(file().u16string()), std::u16string::npos);
  // once the folder exists the next save succeeds
  fs::create_directories(folder_);
  // The store keeps trying at each save, so it writes once the folder exists.
  words.save();
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
}

// At start-up a folder that takes no file is told once, and no save failure
// is told again after it.
TEST_F(UserWords, TheFolderIsPreparedAtStartUpAndAProblemToldOnce) {
  struct Case {
    const char* name;
    // Something other than a folder is planted at the folder's path.
    bool userIsAFile;  // something that is no folder stands in its place
    // The write callable refuses every write, though the folder exists.
    bool diskFull;
    // The expected result of prepareFolder.
    bool ready;
  };
  const Case cases[] = {
      {"fresh data root", false, false, true},
      {"a file in the folder's place", true, false, false},
      {"a folder that takes no file", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    if (c.userIsAFile) writeBytes(folder_, "not a folder");
    // The write callable stands in for writing a file; false reports a failed write.
    UserCandidates words([&](const fs::path& path, std::string_view bytes) {
      if (c.diskFull) return false;
      writeBytes(path, bytes);
      return true;
    });
    std::vector<std::u16string> told;
    words.setProblemReport([&](const std::u16string& text) { told.push_back(text); });
    // prepareFolder reports whether the folder can take the file. In the failing cases the save
    // that follows must not tell a second time.
    EXPECT_EQ(words.prepareFolder(), c.ready);
    words.learn(1, "ami", kAmi);
    words.save();
    if (c.ready) {
      EXPECT_TRUE(told.empty());
      // The check at start-up writes nothing that outlives it.
      EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"}) << "no probe is left";
    } else {
      ASSERT_EQ(told.size(), 1u);
      // The message names the folder rather than the file.
      EXPECT_NE(told[0].find(folder_.u16string()), std::u16string::npos);
    }
    fs::remove_all(folder_);
  }
}

TEST_F(UserWords, AStoreThatStoppedLearningNeitherLearnsNorWrites) {
  writeFile("{\"ami\":\"old\"}");
  UserCandidates words;
  words.setProblemReport([](const std::u16string&) { ADD_FAILURE() << "nothing to tell"; });
  // After stopLearning, learn is ignored, prepareFolder says no, and save neither writes nor
  // reports.
  words.stopLearning();
  EXPECT_FALSE(words.learning());
  EXPECT_FALSE(words.prepareFolder());
  words.learn(1, "ami", kAmi);
  words.learn(1, "tumi", kTumi);
  words.save();
  EXPECT_EQ(words.pairs(), (Pairs{{"ami", "old"}}));
  // The file keeps its exact bytes, without even a CRLF added.
  EXPECT_EQ(fileBytes(), "{\"ami\":\"old\"}");
}

TEST_F(UserWords, AReadOnlyFileIsLeftAsItWas) {
  const std::string old = "{\"ami\":\"old\"}\r\n";
  writeFile(old);
  // Read-only for everyone, so replacing the file should fail.
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  UserCandidates words;
  words.learn(1, "ami", kAmi);
  words.save();
  EXPECT_EQ(fileBytes(), old);
  // The failed save leaves no temporary file beside it.
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
  // The word stays learnt in memory although it could not be written.
  EXPECT_EQ(words.getCandidate("ami"), kAmi);
}

TEST_F(UserWords, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = "{\"ami\":\"old\"}\r\n";
  writeFile(old);
  bool diskFull = true;
  // Writes half of the bytes before failing, as a full disk would.
  UserCandidates words([&](const fs::path& path, std::string_view bytes) {
    // Half the bytes reach the disk and then the write reports failure.
    writeBytes(path, diskFull ? bytes.substr(0, bytes.size() / 2) : bytes);
    return !diskFull;
  });
  int told = 0;
  words.setProblemReport([&](const std::u16string&) { ++told; });
  words.learn(1, "tumi", kTumi);
  words.save();
  words.save();
  // Neither failed save reached the file, and the half-written text was not left behind.
  EXPECT_EQ(fileBytes(), old);
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
  EXPECT_EQ(words.pairs(), (Pairs{{"ami", "old"}, {"tumi", kTumi}}));
  // Two failed saves, one message.
  EXPECT_EQ(told, 1);

  diskFull = false;
  words.save();
  // After the disk recovers, the next save writes every word kept in memory.
  EXPECT_EQ(fileBytes(), "{\"ami\":\"old\",\"tumi\":\"" + kTumi + "\"}\r\n");
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
}

// The save at exit is the last one: when it fails, the user is told that
// the words no save took are lost, once, with no promise of another try;
// when every word chosen is in the file already, nothing is lost and
// nothing told.
TEST_F(UserWords, AFailedSaveAtExitTellsOnlyWordsReallyLost) {
  // The text for a failed save during the run, promising another try.
  const std::u16string retried = u"The words you chose could not be saved in \"" + file().u16string() +
                                 u"\". Sulip keeps them until it ends and tries again with each word you choose.";
  // The text for a failed save at exit, saying that unsaved words are lost.
  const std::u16string lost = u"The words you chose could not be saved in \"" + file().u16string() +
                              u"\" as Sulip ended: those chosen since they were last saved are lost.";
  struct Case {
    const char* name;
    // Steps are run in order. "rechoose" changes a saved name's word with flag 0, and "prepare"
    // runs the start-up check.
    std::vector<const char*> steps;  // "learn", "save", "disk full", "prepare"
    std::vector<std::u16string> told;
  };
  const Case cases[] = {
      {"every word saved", {"learn", "save", "disk full"}, {}},
      {"a word chosen after the last save", {"learn", "save", "learn", "disk full"}, {lost}},
      {"the last save failed", {"learn", "save", "disk full", "learn", "save"}, {retried, lost}},
      {"a re-chosen word failed to save", {"learn", "save", "disk full", "rechoose", "save"}, {retried, lost}},
      {"nothing chosen", {"disk full"}, {}},
      // The start said that the words are forgotten at the end.
      {"nothing can be written from the start",
       {"disk full", "prepare", "learn", "save"},
       {u"The words you choose cannot be learnt: nothing can be written in the folder \"" + folder_.u16string() +
        u"\". Sulip forgets them when it ends."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    bool diskFull = false;
    UserCandidates words([&](const fs::path& path, std::string_view bytes) {
      if (diskFull) return false;
      writeBytes(path, bytes);
      return true;
    });
    std::vector<std::u16string> told;
    words.setProblemReport([&](const std::u16string& text) { told.push_back(text); });
    for (const std::string step : c.steps) {
      // The name grows with the count of pairs, so each learn adds a new name rather than
      // replacing one.
      if (step == "learn") words.learn(1, "ami" + std::to_string(words.pairs().size()), kAmi);
      // A different word for a name already saved is itself an unsaved change.
      if (step == "rechoose") words.learn(0, "ami0", kTumi);
      if (step == "save") words.save();
      if (step == "disk full") diskFull = true;
      if (step == "prepare") words.prepareFolder();
    }
    // The bar's exit and the end of the program's run each save.
    words.saveAtExit();
    words.saveAtExit();
    EXPECT_EQ(told, c.told);
  }
}

// What a save killed part of the way left beside the file is in no save's
// way, and no save's to remove: it cannot be told from the file of a save
// that is still writing.
TEST_F(UserWords, AFileLeftByASaveCutShortIsLeftAlone) {
  // Its name has the form of a save's temporary file, 16 hex digits before .tmp.
  const std::string leftOver = "user_candidates.map.0123456789abcdef.tmp";
  writeBytes(folder_ / leftOver, "half a fi");
  UserCandidates words;
  words.learn(1, "ami", kAmi);
  words.save();
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
  EXPECT_EQ(readBytes(folder_ / leftOver), "half a fi");
  // The stray file is neither removed nor reused, and the save still lands.
  EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"user_candidates.map", leftOver}));
}

TEST_F(UserWords, ABrokenFileIsMovedAsideOnceBeforeTheFirstSave) {
  // A file that does not parse starts the store empty.
  const std::string broken = fixture("truncated.map");
  writeFile(broken);
  UserCandidates words;
  EXPECT_TRUE(words.pairs().empty());
  words.learn(1, "ami", kAmi);
  words.save();
  // The first save moves the unreadable text to .broken before writing the new file.
  EXPECT_EQ(readBytes(folder_ / "user_candidates.map.broken"), broken);
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");

  words.learn(1, "tumi", kTumi);
  words.save();
  EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"user_candidates.map", "user_candidates.map.broken"}));
  // Later saves leave the copy alone and make no second copy.
  EXPECT_EQ(readBytes(folder_ / "user_candidates.map.broken"), broken);
}

// The words learnt before stop being suggested: the user is told why, once,
// as the file is moved aside at start-up, or at the first save where the
// start-up check did not run.
TEST_F(UserWords, AnUnreadableFileIsToldOnceAsItIsMovedAside) {
  struct Case {
    const char* name;
    // Puts an unreadable entry at the file's path before the store starts.
    std::function<void()> plant;
    // Whether prepareFolder runs before learning; otherwise the move happens at the first save.
    bool startUp;
  };
  const Case cases[] = {
      {"cut short", [&] { writeFile(fixture("truncated.map")); }, true},
      {"no object", [&] { writeFile(fixture("not-an-object.map")); }, true},
      {"a folder", [&] { fs::create_directories(file()); }, true},
      {"cut short, told at the first save", [&] { writeFile(fixture("truncated.map")); }, false},
  };
  const fs::path aside = folder_ / "user_candidates.map.broken";
  const std::u16string text = u"The words you chose before could not be read from \"" + file().u16string() +
                              u"\"; the file was moved to \"" + aside.u16string() +
                              u"\". Sulip learns the words you choose from now on.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.plant();
    UserCandidates words;
    std::vector<std::u16string> told;
    words.setProblemReport([&](const std::u16string& said) { told.push_back(said); });
    if (c.startUp) {
      // The start-up check moves the file aside, tells the user, and still reports the folder
      // ready.
      EXPECT_TRUE(words.prepareFolder());
      EXPECT_EQ(told, std::vector<std::u16string>{text});
      EXPECT_TRUE(fs::exists(aside));
      EXPECT_FALSE(fs::exists(file()));
    }
    words.learn(1, "ami", kAmi);
    words.save();
    words.save();
    // Two saves follow, but the move is told only once in either path.
    EXPECT_EQ(told, std::vector<std::u16string>{text});
    EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"user_candidates.map", "user_candidates.map.broken"}));
    EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
  }
}

TEST_F(UserWords, AFolderInTheFilesPlaceReadsAsBrokenAndIsMovedAside) {
  // A folder at the file's path, with content of its own.
  fs::create_directories(file() / "inside");
  writeBytes(file() / "inside" / "note", "kept");
  UserCandidates words;
  EXPECT_TRUE(words.pairs().empty());
  words.learn(1, "ami", kAmi);
  words.save();
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
  // The folder is moved aside whole, with its content intact.
  EXPECT_EQ(readBytes(folder_ / "user_candidates.map.broken" / "inside" / "note"), "kept");
}

TEST_F(UserWords, AnOlderBrokenCopyIsNeverReplaced) {
  // An earlier .broken copy is already in place.
  writeBytes(folder_ / "user_candidates.map.broken", "first");
  writeFile("second");
  UserCandidates words;
  words.save();
  EXPECT_EQ(readBytes(folder_ / "user_candidates.map.broken"), "first");
  // The new unreadable text goes to the next free suffix, .2, so the older copy survives.
  EXPECT_EQ(readBytes(folder_ / "user_candidates.map.broken.2"), "second");
  // The save writes a fresh empty store in the file's place.
  EXPECT_EQ(fileBytes(), "{}\r\n");
}

TEST_F(UserWords, AFileMendedSinceStartUpIsMergedWithTheLearntWordsWinning) {
  // The text is unreadable when the store starts, so it begins empty.
  writeFile(fixture("truncated.map"));
  UserCandidates words;
  words.learn(1, "ami", kAmi);
  // the user repairs the file while the program runs
  writeFile(R"({"ami":"old","ki":"1"})");
  words.save();
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\",\"ki\":\"1\"}\r\n");
  // The merge also updates memory, so "ki" is now suggested.
  EXPECT_EQ(words.getCandidate("ki"), "1");
  // The file read fine at save time, so nothing was moved aside.
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
}

TEST_F(UserWords, AStartThatOnlyReadsWritesNothing) {
  const std::string text = fixture("spaced-lf.map");
  writeFile(text);
  { UserCandidates words; }
  EXPECT_EQ(fileBytes(), text);
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
}

// --- Hostile files in the store's places ----------------------------------

TEST_F(UserWords, APipeOrDeviceInTheFilesPlaceIsNeitherWaitedOnNorReadAndIsMovedAside) {
  // A pipe without a writer would block the start; /dev/zero never ends.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  {
    // Built on a pipe with no writer, the store must not block while reading it.
    UserCandidates words;
    EXPECT_TRUE(words.pairs().empty());
    words.learn(1, "ami", kAmi);
    words.save();
    EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
    // The pipe itself is moved aside as .broken; it is not replaced by a copy of what it held.
    EXPECT_TRUE(fs::is_fifo(folder_ / "user_candidates.map.broken"));
  }
  fs::remove(file());
  // A link to a device that never ends; reading it to the end would never finish.
  fs::create_symlink("/dev/zero", file());
  UserCandidates words;
  EXPECT_TRUE(words.pairs().empty());
  words.save();
  // The link is moved aside as a link, to .2 because .broken still holds the pipe.
  EXPECT_EQ(fs::read_symlink(folder_ / "user_candidates.map.broken.2"), "/dev/zero");
  EXPECT_EQ(fileBytes(), "{}\r\n");
}

TEST_F(UserWords, AnOversizedFileIsNotReadButKeptAside) {
  std::string text = "{\"ami\":\"old\"}";
  // One byte over kMaxFileBytes, padded with spaces that would parse as whitespace.
  text.resize(UserCandidates::kMaxFileBytes + 1, ' ');
  writeFile(text);
  UserCandidates words;
  EXPECT_TRUE(words.pairs().empty());
  words.save();
  // The whole oversized file is kept aside byte for byte, though it was not read.
  EXPECT_EQ(fs::file_size(folder_ / "user_candidates.map.broken"), text.size());
  EXPECT_EQ(fileBytes(), "{}\r\n");

  // At the limit it is still read.
  text.pop_back();
  writeFile(text);
  EXPECT_EQ(UserCandidates().pairs(), (Pairs{{"ami", "old"}}));
}

TEST_F(UserWords, ALinkPlantedAsTheTemporaryFileIsNotWrittenThrough) {
  const std::string old = "{\"ami\":\"old\"}\r\n";
  writeFile(old);
  // A file outside the store's folder that the save must not touch.
  const fs::path victim = programData_ / "victim";
  writeBytes(victim, "precious");
  test::LinkPlantingFileSystem planting(desktop_.fileSystem(), victim);
  int told = 0;
  through(planting, [&] {
    UserCandidates words;
    words.setProblemReport([&](const std::u16string&) { ++told; });
    words.learn(1, "ami", kAmi);
    words.save();
  });
  EXPECT_EQ(readBytes(victim), "precious");
  EXPECT_EQ(fileBytes(), old);
  EXPECT_FALSE(fs::is_symlink(file()));
  // The save failed rather than writing through the link, and the failure was told once.
  EXPECT_EQ(told, 1) << "the save failed";
}

// The file system of the desktop, noting the calls that decide whether a
// save reaches the disk.
class NotingFileSystem final : public test::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Each write or replace, in the order it was called, named by file name only.
  std::vector<std::string> calls;

  bool writeNewFile(const fs::path& path, std::string_view bytes) override {
    calls.push_back("writeNewFile " + path.filename().string());
    // Only the call is noted; the work is done by the desktop's file system.
    return ForwardingFileSystem::writeNewFile(path, bytes);
  }
  platform::ReplaceResult replaceFile(const fs::path& from, const fs::path& to) override {
    calls.push_back("replaceFile " + from.filename().string() + " " + to.filename().string());
    return ForwardingFileSystem::replaceFile(from, to);
  }
};

TEST_F(UserWords, ASaveIsOnTheDiskBeforeItReturns) {
  NotingFileSystem noting(desktop_.fileSystem());
  through(noting, [] {
    UserCandidates words;
    words.learn(1, "ami", kAmi);
    words.save();
  });
  // The data is flushed as the file is written, the folder after the rename;
  // the temporary file has a name of the save's own.
  ASSERT_EQ(noting.calls.size(), 2u);
  std::smatch written;
  // The temporary name carries 16 hex digits. The captured name is checked to be the one that
  // replaceFile moves.
  ASSERT_TRUE(std::regex_match(noting.calls[0], written,
                               std::regex(R"(writeNewFile (user_candidates\.map\.[0-9a-f]{16}\.tmp))")))
      << noting.calls[0];
  EXPECT_EQ(noting.calls[1], "replaceFile " + written[1].str() + " user_candidates.map");
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
}

// A save whose file was moved into place, although the disk reported an
// error as the move was put on it (the folder's sync failed), saved the
// words: nothing is told.
TEST_F(UserWords, AFileMovedIntoPlaceIsSavedThoughTheDiskReportedAnError) {
  // This fault makes the move report an error after the file is already in place.
  test::FailingFileSystem unconfirmed(desktop_.fileSystem(), test::FailingFileSystem::Fault::MoveUnconfirmed);
  through(unconfirmed, [] {
    UserCandidates words;
    words.setProblemReport([](const std::u16string&) { ADD_FAILURE() << "nothing to tell"; });
    words.learn(1, "ami", kAmi);
    words.save();
  });
  EXPECT_EQ(fileBytes(), "{\"ami\":\"" + kAmi + "\"}\r\n");
  // Only the store's file remains, so no temporary file was left by the reported error.
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"user_candidates.map"});
}

}  // namespace
}  // namespace sulip
