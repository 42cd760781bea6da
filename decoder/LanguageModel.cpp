#include "decoder/LanguageModel.h"

#include <algorithm>
#include <exception>
#include <fstream>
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

void openLanguageModel(const std::filesystem::path& path, const AesKey& key, std::ostream& stream) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "Unable to open Sulip Language Model " << path.string() << "\n";
    return;
  }

  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > kMaxLanguageModelSize + kLanguageModelLeadingBytes) {
    reportUnreadable(path, "larger than " + std::to_string(kMaxLanguageModelSize) + " bytes");
    return;
  }

  char leading[kLanguageModelLeadingBytes];
  file.read(leading, sizeof leading);

  AesContext context;
  aesInitContext(context, key);

  std::string plaintext;
  AesBlock block{};
  bool haveWholeBlock = false;
  for (;;) {
    file.read(reinterpret_cast<char*>(block.data()), kAesBlockSize);
    const auto got = static_cast<std::size_t>(file.gcount());
    if (got == kAesBlockSize) {
      if (plaintext.size() + kAesBlockSize > kMaxLanguageModelSize) {
        reportUnreadable(path, "larger than " + std::to_string(kMaxLanguageModelSize) + " bytes");
        return;
      }
      aesEcbDecrypt(context, block);
      plaintext.append(reinterpret_cast<const char*>(block.data()), kAesBlockSize);
      haveWholeBlock = true;
      continue;
    }
    // A final group of 1 to 15 bytes is deciphered together with the tail of
    // the block before it, which is still in the buffer.
    if (got > 0 && haveWholeBlock) {
      aesEcbDecrypt(context, block);
      plaintext.append(reinterpret_cast<const char*>(block.data()), got);
    }
    break;
  }
  stream.write(plaintext.data(), static_cast<std::streamsize>(plaintext.size()));
}

void loadLanguageModel(const std::filesystem::path& path, const AesKey& key, PhoneticDecoder& decoder) {
  NonFatalFstErrors nonFatal;
  try {
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    openLanguageModel(path, key, stream);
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
