#pragma once

#include <array>
#include <cstddef>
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
  // The round keys of the equivalent inverse cipher, one word per column
  // (row r in bits 8r to 8r + 7): those between the first and the last
  // passed through InvMixColumns, so that a round is four table look-ups
  // per column.
  std::array<std::uint32_t, 4 * (kAesRounds + 1)> decryptionKeys{};
};

// Expands the 16-byte key into 44 words (11 round keys of 16 bytes).
void aesExpandKey(const AesKey& key, std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys);

void aesInitContext(AesContext& context, const AesKey& key);

// XORs round key number `round` into the state.
void aesAddRoundKey(int round, AesBlock& state, const std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys);

// The inverse cipher on one block, in place, step by step as FIPS-197
// describes it.
void aesDecryptBlock(AesBlock& state, const std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys);

// Deciphers one 16-byte block in place (ECB: every block on its own), with
// the equivalent inverse cipher: the same result as aesDecryptBlock, a
// whole model file's worth of blocks at start-up costing a tenth as much.
void aesEcbDecrypt(const AesContext& context, AesBlock& block);

// Deciphers `blocks` consecutive 16-byte blocks in place, each on its own as
// aesEcbDecrypt does. Where the processor has AES instructions they do the
// work (the model file is deciphered at every start, and with them that
// costs a millisecond rather than tens); elsewhere the tables do.
void aesEcbDecryptBlocks(const AesContext& context, std::uint8_t* data, std::size_t blocks);

// Whether aesEcbDecryptBlocks uses the processor's AES instructions here.
bool aesInstructionsAvailable();

}  // namespace sulip
