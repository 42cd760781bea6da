#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "decoder/Aes128.h"

namespace sulip {

class PhoneticDecoder;

// The key the default model is enciphered with: the value of the model-key
// setting when the user has not set one. The model builder in tools/ uses the
// same constant, so changing it means rebuilding the default model.
inline constexpr std::string_view kDefaultModelKey = "SulipPhonetic-LM";

// A model key is 16 printable ASCII characters; anything else is not a key.
std::optional<AesKey> parseModelKey(std::string_view text);

// dataRoot/Dictionaries/Prebuilt/sulip_LM.bin
std::filesystem::path languageModelPath(const std::filesystem::path& dataRoot);

// Model files larger than this are refused unread: they cannot be a model of
// this program, and openLanguageModel deciphers the whole file into memory.
inline constexpr std::uintmax_t kMaxLanguageModelSize = 64u * 1024u * 1024u;

// The number of leading bytes of a model file, which are never examined.
inline constexpr int kLanguageModelLeadingBytes = 7;

// Deciphers the model file at `path` under `key` and appends the plaintext to
// `stream`. The file is read through the platform's file system: a regular
// file only, of at most kMaxLanguageModelSize bytes after the leading ones.
// A file that cannot be read (missing, unreadable, a pipe or device in its
// place, too large) is reported on the error stream, appends nothing and
// gives false.
bool openLanguageModel(const std::filesystem::path& path, const AesKey& key, std::ostream& stream);

// Reads the model file into `decoder` and prepares it. The file's start is
// read and checked first, and no more of it than its transducer takes: a
// file that is no model costs no more than its first bytes, and one padded
// up to the size limit no more than its model. A model that cannot be
// read (missing, damaged, foreign, enciphered under another key, without its
// symbol tables) or that could stall the search (a cycle of arcs that read no
// input) is reported on the error stream and leaves `decoder` without a
// model; it never stops the program.
void loadLanguageModel(const std::filesystem::path& path, const AesKey& key, PhoneticDecoder& decoder);

}  // namespace sulip
