/*
 * Tests loading of the enciphered language model file and the checks on what it holds. Deciphering
 * is checked against OpenSSL's AES-128 in ECB mode: the first seven bytes of a file are skipped,
 * each whole 16-byte block is deciphered on its own, and a shorter final group is deciphered
 * together with the tail of the previous plaintext. Refusals are covered for files that are
 * unreadable, too large, enciphered with another key, foreign, damaged, or hold a cycle of
 * input-free arcs. Each fixture test gets its own temporary folder. `load` writes the bytes there,
 * runs `loadLanguageModel` and returns the captured standard error, and `expectNoModel` asserts
 * that a refusal left every decoder field empty.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "HandModels.h"
#include "ModelFiles.h"
#include "decoder/LanguageModel.h"
#include "decoder/PhoneticDecoder.h"
#include "decoder/TransducerImageCheck.h"
#include "platform/Services.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "shared/ForwardingFileSystem.h"

namespace sulip {
namespace {

using testing::defaultKey;
using testing::modelFileBytes;
using testing::opensslEncipher;
using testing::serialise;
using testing::smallModel;
using testing::writeFile;

// Deciphers one 16-byte block with padding off, as the reference for the final group. The 32-byte
// buffer leaves room, and it is cut back to the count OpenSSL reports written.
std::string opensslDecipherBlock(const std::string& block, const AesKey& key) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
  EVP_CIPHER_CTX_set_padding(context, 0);
  std::string out(32, '\0');
  int written = 0;
  EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                    reinterpret_cast<const unsigned char*>(block.data()), static_cast<int>(block.size()));
  EVP_CIPHER_CTX_free(context);
  out.resize(static_cast<std::size_t>(written));
  return out;
}

// Draws from a seeded engine, so each test sees the same bytes on every run.
std::string randomBytes(std::mt19937& random, std::size_t size) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (auto& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

class LanguageModelFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: another run of the tests at the same time, or
    // one cut short, must not meet this one's files.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "sulip-decoder-XXXXXX").string();
    // `mkdtemp` replaces the trailing XXXXXX in place, so on success `pattern` names the folder it
    // created; null means no folder was made.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    path_ = directory_ / "sulip_LM.bin";
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // Returns the plaintext `openLanguageModel` wrote to the stream, without building a model.
  std::string decipherFile(const std::string& bytes, const AesKey& key) {
    writeFile(path_, bytes);
    std::stringstream stream;
    openLanguageModel(path_, key, stream);
    return stream.str();
  }

  // Loads the file and returns what went to the error stream.
  std::string load(const std::string& bytes, PhoneticDecoder& decoder, const AesKey& key = defaultKey()) {
    writeFile(path_, bytes);
    ::testing::internal::CaptureStderr();
    loadLanguageModel(path_, key, decoder);
    return ::testing::internal::GetCapturedStderr();
  }

  // Every field that loading sets is checked, so a refusal that left any part behind shows up
  // here.
  static void expectNoModel(const PhoneticDecoder& decoder) {
    EXPECT_EQ(decoder.inputSymbols, nullptr);
    EXPECT_EQ(decoder.outputSymbols, nullptr);
    EXPECT_EQ(decoder.model.NumStates(), 0);
    EXPECT_EQ(decoder.maxInputCluster, 0);
    EXPECT_TRUE(decoder.vetoLabels.empty());
  }

  // The model is read through the platform's file system.
  platform::SimulatedDesktop desktop_;
  std::filesystem::path directory_;
  std::filesystem::path path_;
};

// Whatever the seven leading bytes hold (a tag, all 0xff, all zero), they are skipped and only the
// blocks after them are deciphered.
TEST_F(LanguageModelFile, WholeBlocksDecipherAndLeadingBytesAreIgnored) {
  std::mt19937 random(7);
  const AesKey key = defaultKey();
  for (std::size_t blocks : {1u, 2u, 5u}) {
    const std::string plaintext = randomBytes(random, 16 * blocks);
    const std::string enciphered = opensslEncipher(plaintext, key);
    EXPECT_EQ(decipherFile("SULIPLM" + enciphered, key), plaintext);
    EXPECT_EQ(decipherFile(std::string(7, '\xff') + enciphered, key), plaintext);
    EXPECT_EQ(decipherFile(std::string(7, '\0') + enciphered, key), plaintext);
  }
}

// With 1 block and n = 5, the last block deciphered is the 5 group bytes followed by plaintext
// bytes 5 to 15. Of its output only the first 5 bytes belong to the result, which is therefore 21
// bytes long.
TEST_F(LanguageModelFile, FinalGroupIsDecipheredWithTheTailOfThePreviousPlaintext) {
  std::mt19937 random(11);
  const AesKey key = defaultKey();
  for (std::size_t blocks : {1u, 3u}) {
    for (std::size_t n = 1; n <= 15; ++n) {
      const std::string plaintext = randomBytes(random, 16 * blocks);
      const std::string group = randomBytes(random, n);
      const std::string deciphered = decipherFile("1234567" + opensslEncipher(plaintext, key) + group, key);
      ASSERT_EQ(deciphered.size(), 16 * blocks + n) << blocks << " blocks, n = " << n;
      EXPECT_EQ(deciphered.substr(0, 16 * blocks), plaintext);
      const std::string lastBlock = group + plaintext.substr(16 * blocks - (16 - n));
      EXPECT_EQ(deciphered.substr(16 * blocks), opensslDecipherBlock(lastBlock, key).substr(0, n))
          << blocks << " blocks, n = " << n;
    }
  }
}

// Sizes 0 to 22 all fall short of seven leading bytes plus one block. Deciphering gives nothing
// and loading leaves no model.
TEST_F(LanguageModelFile, FilesWithoutAWholeBlockGiveNothing) {
  for (std::size_t size = 0; size < 7 + 16; ++size) {
    EXPECT_EQ(decipherFile(std::string(size, 'x'), defaultKey()), "") << size << " bytes";
    PhoneticDecoder decoder;
    load(std::string(size, 'x'), decoder);
    expectNoModel(decoder);
  }
}

// A file that cannot be read is said once, in one line that says why, and
// before a byte of it is read: a pipe would block start-up for ever and a
// device never ends.
TEST_F(LanguageModelFile, AFileThatCannotBeReadIsSaidOnceAndLeavesNoModel) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string saying;  // after the path
  };
  // The size limit appears in the message, so the expected text is built from the same constant.
  const std::string tooLarge = " cannot be used: larger than " + std::to_string(kMaxLanguageModelSize) + " bytes\n";
  const Case cases[] = {
      {"missing", [](const std::filesystem::path&) {}, "\n"},
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); },
       ": not a regular file\n"},
      {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       ": not a regular file\n"},
      {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       ": not a regular file\n"},
      {"huge file",
       [](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary).put('x');
         // The file ends up 23 bytes past the limit, so the size check alone refuses it.
         std::filesystem::resize_file(p, kMaxLanguageModelSize + 7 + 16);  // sparse: costs no disk
       },
       tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(path_);
    PhoneticDecoder decoder;
    ::testing::internal::CaptureStderr();
    loadLanguageModel(path_, defaultKey(), decoder);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Only the size refusal drops the "Unable to open" opening. The missing file's saying is just
    // a newline, because the path ends the line.
    const std::string opening = c.saying == tooLarge ? "Sulip Language Model " : "Unable to open Sulip Language Model ";
    EXPECT_EQ(errors, opening + path_.string() + c.saying);
    expectNoModel(decoder);
    // Clears the path so that the next case starts from nothing.
    std::filesystem::remove_all(path_);
  }
}

// The desktop's file system, noting the most bytes one read of the model
// took.
class ReadNotingFileSystem final : public test::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Mutable because the overridden read methods are const.
  mutable std::size_t mostRead = 0;

  platform::FileRead readFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                              std::string& bytes) const override {
    // Forwards each read unchanged and only records how many bytes came back.
    return note(ForwardingFileSystem::readFile(path, maxBytes, bytes), bytes);
  }
  platform::FileRead readFileStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                                   std::uintmax_t& size) const override {
    return note(ForwardingFileSystem::readFileStart(path, count, bytes, size), bytes);
  }

 private:
  // Keeps the largest single read, not the total, since the bound concerns one read's buffer.
  platform::FileRead note(platform::FileRead read, const std::string& bytes) const {
    mostRead = std::max(mostRead, bytes.size());
    return read;
  }
};

// A model of many states: its image (about 560 kB) is longer than the first
// read of a model file.
fst::StdVectorFst manyStates() {
  fst::StdVectorFst model = smallModel();
  // Each of the 20000 new states gets one arc back to state 0, so the image grows past the first
  // read and loading must read on.
  for (int i = 0; i < 20000; ++i) model.AddArc(model.AddState(), fst::StdArc(3, 3, 1.0f, 0));
  return model;
}

// A file just under the size limit is refused by its first bytes when it
// holds no model, and read no further than its model when it holds one:
// the rest (here zeros) is never read, deciphered or copied.
TEST_F(LanguageModelFile, AFileIsReadNoFurtherThanItsModel) {
  struct Case {
    const char* name;
    std::string start;  // followed by zeros up to just under the limit
    bool loads;
  };
  std::mt19937 random(5);
  const Case cases[] = {
      {"a small model", modelFileBytes(smallModel(), defaultKey()), true},
      {"a model of many states", modelFileBytes(manyStates(), defaultKey()), true},
      {"another key's model", modelFileBytes(smallModel(), *parseModelKey("0123456789abcdef")), false},
      {"no model", randomBytes(random, 4096), false},
  };
  // 8 MiB. No single read may exceed this, which is far below the size of the file.
  constexpr std::size_t kFew = std::size_t{8} << 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path_, c.start);
    // One byte under the limit plus the leading bytes, so the size check passes and only the
    // reading behaviour decides. The zeros cost no disk.
    std::filesystem::resize_file(path_, kMaxLanguageModelSize + kLanguageModelLeadingBytes - 1);  // sparse
    ReadNotingFileSystem noting(desktop_.fileSystem());
    platform::Services services = platform::services();
    services.fileSystem = &noting;
    // The noting file system is installed for this load only, and `install` returns what was there
    // so it can be put back.
    const platform::Services previous = platform::install(services);
    PhoneticDecoder decoder;
    ::testing::internal::CaptureStderr();
    loadLanguageModel(path_, defaultKey(), decoder);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Restored after the capture ends, so later cases and tests read through the desktop's own
    // file system.
    platform::install(previous);
    EXPECT_LE(noting.mostRead, kFew);
    if (c.loads) {
      EXPECT_EQ(errors, "");
      EXPECT_NE(decoder.inputSymbols, nullptr);
    } else {
      EXPECT_NE(errors, "");
      expectNoModel(decoder);
    }
  }
}

TEST_F(LanguageModelFile, ValidModelIsInstalledAndPrepared) {
  PhoneticDecoder decoder;
  const std::string errors = load(modelFileBytes(smallModel(), defaultKey()), decoder);
  EXPECT_EQ(errors, "");
  ASSERT_NE(decoder.inputSymbols, nullptr);
  ASSERT_NE(decoder.outputSymbols, nullptr);
  // The decoder's table is the very object the model holds, not a second copy.
  EXPECT_EQ(decoder.inputSymbols, decoder.model.InputSymbols());
  EXPECT_EQ(decoder.inputSymbols->Find(static_cast<int64>(6)), "k|h");
  EXPECT_EQ(decoder.model.NumArcs(0), 5u);
  EXPECT_EQ(decoder.maxInputCluster, 2);
  // Passing true makes OpenFst compute the property, so preparation must really have sorted arcs
  // by input label.
  EXPECT_TRUE(decoder.model.Properties(fst::kILabelSorted, true) & fst::kILabelSorted);
}

TEST_F(LanguageModelFile, ModelIsRefusedWithoutBothSymbolTables) {
  // strip 0 removes both tables, 1 keeps only the input table, 2 keeps only the output table.
  // Every case must be refused.
  for (int strip = 0; strip < 3; ++strip) {
    fst::StdVectorFst model = smallModel();
    if (strip != 1) model.SetInputSymbols(nullptr);
    if (strip != 2) model.SetOutputSymbols(nullptr);
    PhoneticDecoder decoder;
    EXPECT_NE(load(modelFileBytes(model, defaultKey()), decoder), "") << strip;
    expectNoModel(decoder);
  }
}

TEST_F(LanguageModelFile, WrongKeyIsRefused) {
  PhoneticDecoder decoder;
  const std::string bytes = modelFileBytes(smallModel(), defaultKey());
  // Same bytes, deciphered with a different valid key.
  EXPECT_NE(load(bytes, decoder, *parseModelKey("0123456789abcdef")), "");
  expectNoModel(decoder);
}

TEST_F(LanguageModelFile, RandomBytesAreRefused) {
  std::mt19937 random(3);
  // 23 is the smallest size holding the leading bytes and one block.
  for (std::size_t size : {23u, 100u, 4096u, 70000u}) {
    PhoneticDecoder decoder;
    EXPECT_NE(load(randomBytes(random, size), decoder), "") << size;
    expectNoModel(decoder);
  }
}

TEST_F(LanguageModelFile, ForeignTransducersAreRefused) {
  // A valid OpenFst transducer, but with log arcs rather than the standard arcs the decoder uses.
  fst::VectorFst<fst::LogArc> logModel;
  logModel.AddState();
  logModel.SetStart(0);
  std::ostringstream out;
  logModel.Write(out, fst::FstWriteOptions("test"));
  PhoneticDecoder decoder;
  // Padded to whole blocks, so only its arc type can cause the refusal.
  EXPECT_NE(load("1234567" + opensslEncipher(testing::padToBlocks(out.str()), defaultKey()), decoder), "");
  expectNoModel(decoder);
}

// Every truncation and every single damaged byte of a real model image either
// loads with both symbol tables or leaves no model; none may crash or abort.
TEST_F(LanguageModelFile, DamagedImagesNeverStopTheProgram) {
  // The image is damaged before enciphering, so each damaged byte reaches the parser as it is.
  const std::string image = serialise(smallModel());
  const auto tryImage = [&](const std::string& plaintext, const std::string& what) {
    PhoneticDecoder decoder;
    load("1234567" + opensslEncipher(testing::padToBlocks(plaintext), defaultKey()), decoder);
    // Either outcome is allowed, but a model that loads must carry both tables.
    if (decoder.inputSymbols == nullptr) {
      expectNoModel(decoder);
    } else {
      EXPECT_NE(decoder.outputSymbols, nullptr) << what;
    }
  };
  // Cuts every third length, including the empty image.
  for (std::size_t size = 0; size < image.size(); size += 3) tryImage(image.substr(0, size), "cut at " + std::to_string(size));
  for (std::size_t at = 0; at < image.size(); ++at) {
    // Three values per byte: all bits set, the largest positive char and the smallest negative
    // one.
    for (const char value : {'\xff', '\x7f', '\x80'}) {
      std::string damaged = image;
      damaged[at] = value;
      tryImage(damaged, "byte " + std::to_string(at));
    }
  }
}

// Arcs that read nothing may lead on (a back-off arc), but never around.
TEST_F(LanguageModelFile, ModelsWithACycleOfArcsWithoutInputAreRefused) {
  testing::HandModel withOutput = testing::epsilonLoops();
  // State 1 to 2 writes output but reads none, and 2 back to 1 reads none either, so the loop
  // 1-2-1 reads no input. The path through 3 reads "a" and does not count.
  withOutput.arcs = {{0, 1, "a", testing::kKa, 1.0f}, {1, 2, "", testing::kKha, 0.5f}, {2, 3, "a", "", 0.0f},
                     {3, 1, "", "", 0.0f}, {2, 1, "", testing::kKa, 1.0f}};
  for (const testing::HandModel& hand : {testing::epsilonLoops(), withOutput}) {
    PhoneticDecoder decoder;
    const std::string errors = load(modelFileBytes(testing::transducerOf(hand), defaultKey()), decoder);
    EXPECT_NE(errors.find("a cycle of arcs that read no input"), std::string::npos) << errors;
    expectNoModel(decoder);
  }
  PhoneticDecoder decoder;
  // Its back-off arc from 1 to 0 reads nothing, but every arc out of 0 reads input, so no cycle
  // lacks input and the model loads.
  EXPECT_EQ(load(modelFileBytes(testing::transducerOf(testing::tiesAndDuplicates()), defaultKey()), decoder), "");
  EXPECT_NE(decoder.inputSymbols, nullptr);
}

// `checkTransducerImage` returns an empty text for an acceptable image and a reason otherwise.
TEST(TransducerImage, HeaderClaimsBeyondTheBytesAreCaught) {
  const std::string image = serialise(smallModel());
  EXPECT_EQ(checkTransducerImage(image), "");
  // Up to 15 trailing zero bytes, as whole-block padding adds, are accepted.
  EXPECT_EQ(checkTransducerImage(image + std::string(15, '\0')), "");  // cipher padding
  EXPECT_NE(checkTransducerImage(""), "");
  EXPECT_NE(checkTransducerImage(image.substr(0, image.size() - 1)), "");

  // The header of a model with both symbol tables: magic, "vector", "standard",
  // version, flags, properties, start, then the state count at this offset.
  const std::size_t stateCountOffset = 4 + (4 + 6) + (4 + 8) + 4 + 4 + 8 + 8;
  // 4 + 10 + 12 + 4 + 4 + 8 + 8 = 50 bytes in; 2^40 states are claimed there in the host's byte
  // order, far more than the bytes can hold.
  std::string hugeStates = image;
  const std::int64_t states = std::int64_t{1} << 40;
  std::memcpy(hugeStates.data() + stateCountOffset, &states, sizeof states);
  EXPECT_NE(checkTransducerImage(hugeStates), "");

  std::string notFst = image;
  // Flipping the low bit of the first magic byte gives exactly this reason.
  notFst[0] ^= 1;
  EXPECT_EQ(checkTransducerImage(notFst), "not an OpenFst transducer");
}

TEST(ModelKey, IsSixteenPrintableAsciiCharacters) {
  // The built-in key must pass its own rule.
  ASSERT_TRUE(parseModelKey(kDefaultModelKey).has_value());
  EXPECT_EQ(parseModelKey("0123456789abcdef")->at(15), 'f');
  // Refused: empty, 15 and 17 characters, and 16 characters that hold a tab or DEL.
  for (const char* bad : {"", "0123456789abcde", "0123456789abcdefg", "0123456789abcd\tf", "0123456789abcd\x7f" "f"})
    EXPECT_FALSE(parseModelKey(bad).has_value()) << bad;
}

TEST(ModelKey, PathIsUnderThePrebuiltDictionaries) {
  // The model file sits under Dictionaries/Prebuilt of the given data folder.
  EXPECT_EQ(languageModelPath("/data/Sulip"),
            std::filesystem::path("/data/Sulip/Dictionaries/Prebuilt/sulip_LM.bin"));
}

}  // namespace
}  // namespace sulip
