#pragma once

// Helpers that produce model files the way the model builder does: the
// serialised transducer, enciphered with OpenSSL's AES-128-ECB, behind 7 bytes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "decoder/VectorFst.h"
#include <openssl/evp.h>

#include "decoder/Aes128.h"
#include "decoder/LanguageModel.h"

namespace sulip::testing {

inline AesKey defaultKey() { return *parseModelKey(kDefaultModelKey); }

// Enciphers whole blocks; `plaintext` must be a multiple of 16 bytes long.
inline std::string opensslEncipher(const std::string& plaintext, const AesKey& key) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
  EVP_CIPHER_CTX_set_padding(context, 0);
  std::string out(plaintext.size() + 16, '\0');
  int written = 0;
  int last = 0;
  EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                    reinterpret_cast<const unsigned char*>(plaintext.data()), static_cast<int>(plaintext.size()));
  EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
  EVP_CIPHER_CTX_free(context);
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

inline std::string serialise(const fst::StdVectorFst& model) {
  std::ostringstream out(std::ios::binary);
  model.Write(out, fst::FstWriteOptions("test"));
  return out.str();
}

inline std::string padToBlocks(std::string bytes) {
  bytes.resize((bytes.size() + 15) / 16 * 16, '\0');
  return bytes;
}

inline std::string modelFileBytes(const fst::StdVectorFst& model, const AesKey& key,
                                  const std::string& leading = "LEADING") {
  return leading + opensslEncipher(padToBlocks(serialise(model)), key);
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A small model: letters k, h, a and the cluster k|h on the input side,
// graphemes and the cluster of hasanta with ka on the output side.
inline fst::StdVectorFst smallModel() {
  fst::SymbolTable input("latin");
  for (const char* symbol : {"<eps>", "|", "_", "k", "h", "a", "k|h"}) input.AddSymbol(symbol);
  fst::SymbolTable output("bangla");
  for (const char* symbol : {"<eps>", "|", "_", "\u0995", "\u0996", "\u09BE", "\u09CD", "\u09CD|\u0995"})
    output.AddSymbol(symbol);
  fst::StdVectorFst model;
  model.AddState();
  model.SetStart(0);
  model.SetFinal(0, 0.0f);
  // Deliberately out of input-label order, so that preparation has to sort.
  model.AddArc(0, fst::StdArc(6, 4, 0.5f, 0));
  model.AddArc(0, fst::StdArc(5, 5, 0.2f, 0));
  model.AddArc(0, fst::StdArc(3, 3, 0.1f, 0));
  model.AddArc(0, fst::StdArc(3, 7, 2.0f, 0));
  model.AddArc(0, fst::StdArc(4, 2, 3.0f, 0));
  model.SetInputSymbols(&input);
  model.SetOutputSymbols(&output);
  return model;
}

}  // namespace sulip::testing
