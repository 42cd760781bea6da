#include "decoder/LanguageModel.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <istream>
#include <optional>
#include <string>

#include <fst/fst.h>
#include <fst/properties.h>
#include <fst/util.h>
#include "decoder/VectorFst.h"

#include "decoder/InputEpsilonCycles.h"
#include "decoder/PhoneticDecoder.h"
#include "decoder/TransducerImageCheck.h"
#include "platform/FileSystem.h"
#include "platform/MemoryBuffer.h"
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

namespace {

// The first read of the file's start: the header and the symbol tables of
// the default model. A file of up to kWholeRead bytes is read whole next;
// a larger one in reads four times as long each.
constexpr std::size_t kFirstRead = std::size_t{64} << 10;
constexpr std::size_t kWholeRead = std::size_t{4} << 20;

// Tells why the file at `path` cannot be read; false when it can.
bool unreadable(const std::filesystem::path& path, platform::FileRead read) {
  switch (read) {
    case platform::FileRead::Read:
      return false;
    case platform::FileRead::Missing:
    case platform::FileRead::Failed:
      std::cerr << "Unable to open Sulip Language Model " << path.string() << "\n";
      return true;
    case platform::FileRead::NotAFile:
      std::cerr << "Unable to open Sulip Language Model " << path.string() << ": not a regular file\n";
      return true;
    case platform::FileRead::TooLarge:
      reportUnreadable(path, "larger than " + std::to_string(kMaxLanguageModelSize) + " bytes");
      return true;
  }
  return true;
}

// Deciphers the bytes of a model file in place after its leading bytes,
// which are skipped unexamined, and gives the plaintext. `whole` says that
// the bytes end where the file ends: only then does a final group of fewer
// than 16 bytes belong to the plaintext.
std::string_view decipher(std::string& file, const AesKey& key, bool whole) {
  AesContext context;
  aesInitContext(context, key);
  constexpr std::size_t kBlock = kAesBlockSize;
  const std::size_t leading = std::min<std::size_t>(file.size(), kLanguageModelLeadingBytes);
  char* const enciphered = file.data() + leading;
  const std::size_t wholeBlocks = (file.size() - leading) / kBlock;
  const std::size_t finalGroup = (file.size() - leading) % kBlock;
  aesEcbDecryptBlocks(context, reinterpret_cast<std::uint8_t*>(enciphered), wholeBlocks);
  std::size_t plaintextSize = wholeBlocks * kBlock;
  // A final group of 1 to 15 bytes is deciphered together with the tail of
  // the plaintext of the block before it, which is still in the buffer.
  if (whole && finalGroup > 0 && wholeBlocks > 0) {
    AesBlock block{};
    std::memcpy(block.data(), enciphered + plaintextSize - kBlock, kBlock);
    std::memcpy(block.data(), enciphered + plaintextSize, finalGroup);
    aesEcbDecrypt(context, block);
    std::memcpy(enciphered + plaintextSize, block.data(), finalGroup);
    plaintextSize += finalGroup;
  }
  return std::string_view(enciphered, plaintextSize);
}

// The start of the model file deciphered, as far as its transducer reaches,
// checked by checkTransducerImage's walk. The start is read first and only
// as much more as the transducer still needs: a file that is no model is
// refused by its first bytes, and bytes after the model are never read,
// however large the file. Nothing when the file cannot be used, which is
// reported.
std::optional<std::string> readModelImage(const std::filesystem::path& path, const AesKey& key) {
  const platform::FileSystem& files = *platform::services().fileSystem;
  std::size_t wanted = kFirstRead;
  for (;;) {
    std::string bytes;
    std::uintmax_t size = 0;
    platform::FileRead read = platform::FileRead::Failed;
    try {
      read = files.readFileStart(path, kLanguageModelLeadingBytes + wanted, bytes, size);
    } catch (const std::exception&) {
      // A path the file system cannot spell names no file.
    }
    if (read == platform::FileRead::Read && size > kMaxLanguageModelSize + kLanguageModelLeadingBytes) {
      read = platform::FileRead::TooLarge;
    }
    if (unreadable(path, read)) return std::nullopt;
    // A file that shrank since it was opened ends where the read ended.
    const bool whole = bytes.size() < kLanguageModelLeadingBytes + wanted || bytes.size() >= size;
    const std::string_view plaintext = decipher(bytes, key, whole);
    const std::size_t totalSize = whole ? plaintext.size() : static_cast<std::size_t>(size) - kLanguageModelLeadingBytes;
    const TransducerImageExtent extent = measureTransducerImage(plaintext, totalSize);
    if (extent.needsMore && !whole) {
      wanted = std::min(std::max(wanted * 4, kWholeRead), totalSize);
      continue;
    }
    if (!extent.problem.empty()) {
      reportUnreadable(path, extent.problem);
      return std::nullopt;
    }
    bytes.erase(0, static_cast<std::size_t>(plaintext.data() - bytes.data()));
    bytes.resize(extent.length);
    return bytes;
  }
}

}  // namespace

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
  if (unreadable(path, read)) return false;
  const std::string_view plaintext = decipher(file, key, true);
  stream.write(plaintext.data(), static_cast<std::streamsize>(plaintext.size()));
  return true;
}

void loadLanguageModel(const std::filesystem::path& path, const AesKey& key, PhoneticDecoder& decoder) {
  NonFatalFstErrors nonFatal;
  try {
    // A file that could not be used is reported once, by the reader.
    std::optional<std::string> image = readModelImage(path, key);
    if (!image) return;
    // OpenFst reads the checked bytes where they lie, without a copy.
    platform::MemoryBuffer buffer(image->data(), image->size());
    std::istream stream(&buffer);
    std::unique_ptr<fst::StdVectorFst> model(
        fst::StdVectorFst::Read(stream, fst::FstReadOptions("<unspecified>")));
    image.reset();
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
