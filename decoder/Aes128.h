#pragma once

#include <array>
#include <cstdint>

namespace sulip {

// The model file is enciphered with AES-128 in ECB mode. The program only ever
// deciphers, so only the inverse cipher is here; it is our own code so that the
// program needs no cryptography library at run time.

inline constexpr int kAesBlockSize = 16;
inline constexpr int kAesKeySize = 16;
inline constexpr int kAesRounds = 10;
inline constexpr int kAesRoundKeyBytes = kAesBlockSize * (kAesRounds + 1);  // 176

using AesBlock = std::array<std::uint8_t, kAesBlockSize>;
using AesKey = std::array<std::uint8_t, kAesKeySize>;

struct AesContext {
  std::array<std::uint8_t, kAesRoundKeyBytes> roundKeys{};
};

// Expands the 16-byte key into 44 words (11 round keys of 16 bytes).
void aesExpandKey(const AesKey& key, std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys);

void aesInitContext(AesContext& context, const AesKey& key);

// XORs round key number `round` into the state.
void aesAddRoundKey(int round, AesBlock& state, const std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys);

// The inverse cipher on one block, in place.
void aesDecryptBlock(AesBlock& state, const std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys);

// Deciphers one 16-byte block in place (ECB: every block on its own).
void aesEcbDecrypt(const AesContext& context, AesBlock& block);

}  // namespace sulip
