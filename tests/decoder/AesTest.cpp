/*
 * Checks AES-128 decryption. The key schedule is compared with known round-key words, and the
 * table-driven aesEcbDecrypt and the step-by-step aesDecryptBlock are run against standard
 * vectors. Single blocks are then deciphered from random data enciphered by
 * testing::opensslEncipher, and the multi-block aesEcbDecryptBlocks is run for several run
 * lengths. Each test sets up a context with aesInitContext before deciphering in place.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "ModelFiles.h"
#include "decoder/Aes128.h"

namespace sulip {
namespace {

// Reads two hex digits per byte for N bytes, so the string must hold at least 2N hex digits.
template <std::size_t N>
std::array<std::uint8_t, N> fromHex(const std::string& hex) {
  std::array<std::uint8_t, N> bytes{};
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return bytes;
}

TEST(Aes128, KeyExpansionMatchesFips197AppendixA) {
  std::array<std::uint8_t, kAesRoundKeyBytes> roundKeys{};
  aesExpandKey(fromHex<16>("2b7e151628aed2a6abf7158809cf4f3c"), roundKeys);
  const std::array<std::pair<int, std::string>, 4> words = {{
      {4, "a0fafe17"}, {5, "88542cb1"}, {40, "d014f9a8"}, {43, "b6630ca6"},
  }};
  // Word i of the schedule sits at bytes 4i to 4i+3, so word 43, the last one checked, ends at
  // byte 175.
  for (const auto& [index, hex] : words) {
    const auto expected = fromHex<4>(hex);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(roundKeys[4 * index + j], expected[j]) << "word " << index;
  }
}

TEST(Aes128, DeciphersFips197Vectors) {
  struct Case {
    const char* key;
    const char* plaintext;
    const char* ciphertext;
  };
  const Case cases[] = {
      // Appendix B
      {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
      // Appendix C.1
      {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
  };
  for (const Case& c : cases) {
    AesContext context;
    aesInitContext(context, fromHex<16>(c.key));
    // The block is deciphered in place, so it is reloaded from the ciphertext before the second
    // path runs.
    AesBlock block = fromHex<16>(c.ciphertext);
    aesEcbDecrypt(context, block);
    EXPECT_EQ(block, fromHex<16>(c.plaintext)) << c.key;
    // The step-by-step inverse cipher agrees with the table-driven one.
    block = fromHex<16>(c.ciphertext);
    // Uses the round keys that aesInitContext stored, so both paths share one key schedule.
    aesDecryptBlock(block, context.roundKeys);
    EXPECT_EQ(block, fromHex<16>(c.plaintext)) << c.key;
  }
}

// Over 200 rounds, a random key and 64 random bytes (four blocks) are enciphered by OpenSSL and
// deciphered one block at a time. The size check shows there is no padding to strip.
TEST(Aes128, InvertsOpenSslAes128Ecb) {
  // A fixed seed keeps the keys and data the same on every run.
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    AesKey key{};
    for (auto& b : key) b = static_cast<std::uint8_t>(byte(random));
    std::string plaintext(64, '\0');
    for (auto& c : plaintext) c = static_cast<char>(byte(random));
    const std::string ciphertext = testing::opensslEncipher(plaintext, key);
    ASSERT_EQ(ciphertext.size(), plaintext.size());

    AesContext context;
    aesInitContext(context, key);
    std::string deciphered;
    for (std::size_t offset = 0; offset < ciphertext.size(); offset += kAesBlockSize) {
      AesBlock block{};
      std::copy_n(ciphertext.begin() + static_cast<std::ptrdiff_t>(offset), kAesBlockSize, block.begin());
      aesEcbDecrypt(context, block);
      deciphered.append(block.begin(), block.end());
    }
    EXPECT_EQ(deciphered, plaintext) << "round " << round;
  }
}

// The model file is deciphered many blocks at a time, with the processor's AES
// instructions where it has them: a run of blocks (four at a time and the rest
// one by one) must give what OpenSSL enciphered, as the tables do.
TEST(Aes128, DeciphersARunOfBlocksAsOpenSslEnciphered) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> byte(0, 255);
  // 0 checks an empty run, 1 and 3 fall short of a group of four, 4 is exactly one group, 9 is two
  // groups and one left over, and 64 is many groups.
  for (const std::size_t blocks : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{9},
                                   std::size_t{64}}) {
    AesKey key{};
    for (auto& b : key) b = static_cast<std::uint8_t>(byte(random));
    std::string plaintext(blocks * kAesBlockSize, '\0');
    for (auto& c : plaintext) c = static_cast<char>(byte(random));
    std::string data = testing::opensslEncipher(plaintext, key);
    ASSERT_EQ(data.size(), plaintext.size());

    AesContext context;
    aesInitContext(context, key);
    // Deciphers the whole buffer of blocks times kAesBlockSize bytes in place.
    aesEcbDecryptBlocks(context, reinterpret_cast<std::uint8_t*>(data.data()), blocks);
    // The message says whether the instruction path was available, since a machine without it
    // tests only the table path.
    EXPECT_EQ(data, plaintext) << blocks << " blocks, AES instructions " << aesInstructionsAvailable();
  }
}

}  // namespace
}  // namespace sulip
