#include "decoder/LanguageModel.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <fst/fst.h>
#include <fst/properties.h>
#include <fst/util.h>
#include "decoder/VectorFst.h"

#include "decoder/InputEpsilonCycles.h"
#include "decoder/PhoneticDecoder.h"
#include "decoder/TransducerImageCheck.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace sulip {

namespace {

// OpenFst's errors abort the process while fst_error_fatal is set; a bad model
// file must only be reported, so the flag is cleared while a model is read.
class NonFatalFstErrors {
 public:
  NonFatalFstErrors() : saved_(FLAGS_fst_error_fatal) { FLAGS_fst_error_fatal = false; }
  ~NonFatalFstErrors() { FLAGS_fst_error_fatal = saved_; }
  NonFatalFstErrors(const NonFatalFstErrors&) = delete;
  NonFatalFstErrors& operator=(const NonFatalFstErrors&) = delete;

 private:
  bool saved_;
};

void reportUnreadable(const std::filesystem::path& path, const std::string& problem) {
  std::cerr << "Sulip Language Model " << path.string() << " cannot be used: " << problem << std::endl;
}

}  // namespace

std::optional<AesKey> parseModelKey(std::string_view text) {
  if (text.size() != kAesKeySize) return std::nullopt;
  AesKey key{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c > 0x7e) return std::nullopt;
    key[i] = c;
  }
  return key;
}

std::filesystem::path languageModelPath(const std::filesystem::path& dataRoot) {
  return dataRoot / "Dictionaries" / "Prebuilt" / "sulip_LM.bin";
}

bool openLanguageModel(const std::filesystem::path& path, const AesKey& key, std::ostream& stream) {
  // A bounded read of a regular file: a pipe in the model's place would
  // block start-up for ever, and a device such as /dev/zero never ends.
  std::string file;
  platform::FileRead read = platform::FileRead::Failed;
  try {
    read = platform::services().fileSystem->readFile(path, kMaxLanguageModelSize + kLanguageModelLeadingBytes, file);
  } catch (const std::exception&) {
    // A path the file system cannot spell names no file.
  }
  switch (read) {
    case platform::FileRead::Read:
      break;
    case platform::FileRead::Missing:
    case platform::FileRead::Failed:
      std::cerr << "Unable to open Sulip Language Model " << path.string() << "\n";
      return false;
    case platform::FileRead::NotAFile:
      std::cerr << "Unable to open Sulip Language Model " << path.string() << ": not a regular file\n";
      return false;
    case platform::FileRead::TooLarge:
      reportUnreadable(path, "larger than " + std::to_string(kMaxLanguageModelSize) + " bytes");
      return false;
  }

  AesContext context;
  aesInitContext(context, key);

  // Deciphered in place, after the leading bytes, which are skipped
  // unexamined.
  constexpr std::size_t kBlock = kAesBlockSize;
  const std::size_t leading = std::min<std::size_t>(file.size(), kLanguageModelLeadingBytes);
  char* const enciphered = file.data() + leading;
  const std::size_t wholeBlocks = (file.size() - leading) / kBlock;
  const std::size_t finalGroup = (file.size() - leading) % kBlock;
  aesEcbDecryptBlocks(context, reinterpret_cast<std::uint8_t*>(enciphered), wholeBlocks);
  std::size_t plaintextSize = wholeBlocks * kBlock;
  // A final group of 1 to 15 bytes is deciphered together with the tail of
  // the plaintext of the block before it, which is still in the buffer.
  if (finalGroup > 0 && wholeBlocks > 0) {
    AesBlock block{};
    std::memcpy(block.data(), enciphered + plaintextSize - kBlock, kBlock);
    std::memcpy(block.data(), enciphered + plaintextSize, finalGroup);
    aesEcbDecrypt(context, block);
    std::memcpy(enciphered + plaintextSize, block.data(), finalGroup);
    plaintextSize += finalGroup;
  }
  stream.write(enciphered, static_cast<std::streamsize>(plaintextSize));
  return true;
}

void loadLanguageModel(const std::filesystem::path& path, const AesKey& key, PhoneticDecoder& decoder) {
  NonFatalFstErrors nonFatal;
  try {
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    // A file that could not be read is reported once, by the reader.
    if (!openLanguageModel(path, key, stream)) return;
    if (const std::string problem = checkTransducerImage(stream.view()); !problem.empty()) {
      reportUnreadable(path, problem);
      return;
    }
    std::unique_ptr<fst::StdVectorFst> model(
        fst::StdVectorFst::Read(stream, fst::FstReadOptions("<unspecified>")));
    if (!model) {
      reportUnreadable(path, "not a transducer of standard arcs");
      return;
    }
    if (model->InputSymbols() == nullptr || model->OutputSymbols() == nullptr) {
      reportUnreadable(path, "the transducer has no input or no output symbol table");
      return;
    }
    // The properties stored in the file are only claims; the algorithms that
    // run on the model trust them, so they are computed afresh.
    model->SetProperties(0, fst::kTrinaryProperties);
    if (model->Properties(fst::kFstProperties, true) & fst::kError) {
      reportUnreadable(path, "the transducer is in error");
      return;
    }
    if (hasInputEpsilonCycle(*model)) {
      reportUnreadable(path, "the transducer has a cycle of arcs that read no input");
      return;
    }
    decoder.model = *model;
    model.reset();
    decoder.prepareModel();
  } catch (const std::exception& error) {
    // Running out of memory on a huge but well-formed model, or a library
    // error: the program goes on without decoder spellings.
    decoder.clearModel();
    reportUnreadable(path, error.what());
  }
}

}  // namespace sulip
