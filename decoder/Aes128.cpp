/*
 * Decrypts 128-bit AES blocks in ECB mode by three routes over one key schedule. aesExpandKey
 * builds the round keys that aesDecryptBlock applies step by step. aesInitContext turns those keys
 * into column words for the equivalent inverse cipher, running InvMixColumns over the middle round
 * keys. The table-driven aesEcbDecrypt and the AES-instruction loop both read these words.
 * aesEcbDecryptBlocks uses the instructions when the processor has them and otherwise goes through
 * the tables one block at a time, so a context must pass through aesInitContext before either
 * block function runs.
 */
#include "decoder/Aes128.h"

#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
// Defined only for GCC-compatible compilers on x86, where the intrinsics header and the CPU
// feature builtins exist; elsewhere only the table code is built.
#define SULIP_HAS_AES_INSTRUCTIONS 1
#endif

namespace sulip {

namespace {

// The forward substitution box: key expansion uses it directly, and the inverse box is derived
// from it.
constexpr std::array<std::uint8_t, 256> kSBox = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// The inverse S-box is derived from the S-box, so the two tables cannot disagree.
constexpr std::array<std::uint8_t, 256> makeInverseSBox() {
  std::array<std::uint8_t, 256> inverse{};
  // Writing i at index kSBox[i] reverses the lookup, so kInverseSBox[kSBox[i]] == i.
  for (int i = 0; i < 256; ++i) inverse[kSBox[i]] = static_cast<std::uint8_t>(i);
  return inverse;
}
constexpr std::array<std::uint8_t, 256> kInverseSBox = makeInverseSBox();

constexpr std::uint8_t xtime(std::uint8_t b) {
  // Multiplies by x: shifts left and, when the top bit falls off, reduces with the polynomial's
  // low byte 0x1b. Example: xtime(0x80) is 0x00 ^ 0x1b = 0x1b.
  return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t gfMultiply(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  // Shift and add: for each set bit of b, the matching power-of-x multiple of a is added by XOR.
  // Example: 0x57 times 0x13 is 0x57 ^ 0xae ^ 0x07 = 0xfe.
  while (b != 0) {
    if (b & 1) product ^= a;
    a = xtime(a);
    b >>= 1;
  }
  return product;
}

constexpr std::array<std::uint8_t, 256> makeProductTable(std::uint8_t factor) {
  std::array<std::uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = gfMultiply(static_cast<std::uint8_t>(i), factor);
  return table;
}
// Products by the InvMixColumns coefficients 9, 11, 13 and 14, looked up so that no byte is
// multiplied at run time.
constexpr auto kTimes9 = makeProductTable(0x09);
constexpr auto kTimes11 = makeProductTable(0x0b);
constexpr auto kTimes13 = makeProductTable(0x0d);
constexpr auto kTimes14 = makeProductTable(0x0e);

// The state is kept as in FIPS-197: byte r + 4c is row r of column c.
void invShiftRows(AesBlock& s) {
  // A copy is needed because each byte is written to a slot that another byte has yet to be read
  // from.
  AesBlock t = s;
  // Row r turns right by r: the byte in column c moves to column (c + r) mod 4, so row 1 of column
  // 3 lands in column 0, and row 0 never moves.
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < 4; ++c) s[r + 4 * ((c + r) % 4)] = t[r + 4 * c];
}

void invSubBytes(AesBlock& s) {
  for (auto& b : s) b = kInverseSBox[b];
}

void invMixColumns(AesBlock& s) {
  for (int c = 0; c < 4; ++c) {
    std::uint8_t* col = &s[4 * c];
    const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    // Each output byte is one row of the fixed inverse matrix times the column, with addition done
    // as XOR.
    col[0] = kTimes14[a0] ^ kTimes11[a1] ^ kTimes13[a2] ^ kTimes9[a3];
    col[1] = kTimes9[a0] ^ kTimes14[a1] ^ kTimes11[a2] ^ kTimes13[a3];
    col[2] = kTimes13[a0] ^ kTimes9[a1] ^ kTimes14[a2] ^ kTimes11[a3];
    col[3] = kTimes11[a0] ^ kTimes13[a1] ^ kTimes9[a2] ^ kTimes14[a3];
  }
}

// The equivalent inverse cipher's round tables: kInverseRound[r][x] is
// InvSubBytes then InvMixColumns applied to the byte x standing in row r of
// a column that is otherwise zero, as a column word.
constexpr std::uint32_t columnWord(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return static_cast<std::uint32_t>(b0) | static_cast<std::uint32_t>(b1) << 8 | static_cast<std::uint32_t>(b2) << 16 |
         static_cast<std::uint32_t>(b3) << 24;
}

constexpr std::array<std::array<std::uint32_t, 256>, 4> makeInverseRoundTables() {
  std::array<std::array<std::uint32_t, 256>, 4> tables{};
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t y = kInverseSBox[x];
    // Column r of the InvMixColumns matrix.
    tables[0][x] = columnWord(kTimes14[y], kTimes9[y], kTimes13[y], kTimes11[y]);
    tables[1][x] = columnWord(kTimes11[y], kTimes14[y], kTimes9[y], kTimes13[y]);
    tables[2][x] = columnWord(kTimes13[y], kTimes11[y], kTimes14[y], kTimes9[y]);
    tables[3][x] = columnWord(kTimes9[y], kTimes13[y], kTimes11[y], kTimes14[y]);
  }
  return tables;
}
constexpr auto kInverseRound = makeInverseRoundTables();

// Row 0 is the lowest byte of a column word, in the same order that columnWord packs it.
constexpr std::uint8_t byteOf(std::uint32_t word, int row) { return static_cast<std::uint8_t>(word >> (8 * row)); }

}  // namespace

void aesExpandKey(const AesKey& key, std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys) {
  // The first four words of the schedule are the key itself.
  for (int i = 0; i < kAesKeySize; ++i) roundKeys[i] = key[i];
  std::uint8_t rcon = 0x01;
  // Every later word is the word four back XOR the previous word, and every fourth one is
  // transformed first; there are 4 * (kAesRounds + 1) words in all.
  for (int word = 4; word < 4 * (kAesRounds + 1); ++word) {
    std::uint8_t temp[4];
    for (int j = 0; j < 4; ++j) temp[j] = roundKeys[4 * (word - 1) + j];
    if (word % 4 == 0) {
      // RotWord, SubWord, then the round constant.
      const std::uint8_t first = temp[0];
      // RotWord moves byte 1 to the front, so byte 0 is saved first. rcon goes into the first byte
      // only and doubles by xtime after each use: 01, 02, 04 up to 80, then 1b and 36.
      temp[0] = static_cast<std::uint8_t>(kSBox[temp[1]] ^ rcon);
      temp[1] = kSBox[temp[2]];
      temp[2] = kSBox[temp[3]];
      temp[3] = kSBox[first];
      rcon = xtime(rcon);
    }
    for (int j = 0; j < 4; ++j) roundKeys[4 * word + j] = roundKeys[4 * (word - 4) + j] ^ temp[j];
  }
}

void aesInitContext(AesContext& context, const AesKey& key) {
  aesExpandKey(key, context.roundKeys);
  for (int round = 0; round <= kAesRounds; ++round) {
    AesBlock roundKey;
    for (int i = 0; i < kAesBlockSize; ++i) roundKey[i] = context.roundKeys[round * kAesBlockSize + i];
    // The first and last round keys are kept as they are. The middle ones get InvMixColumns so
    // that the mixing can come before the key is added, which is the order the table rounds and
    // aesdec use.
    if (round != 0 && round != kAesRounds) invMixColumns(roundKey);
    // Each round key is stored as four column words, with byte r of a column in bits 8r to 8r + 7.
    for (int c = 0; c < 4; ++c)
      context.decryptionKeys[4 * round + c] =
          columnWord(roundKey[4 * c], roundKey[4 * c + 1], roundKey[4 * c + 2], roundKey[4 * c + 3]);
  }
}

void aesAddRoundKey(int round, AesBlock& state, const std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys) {
  for (int i = 0; i < kAesBlockSize; ++i) state[i] ^= roundKeys[round * kAesBlockSize + i];
}

void aesDecryptBlock(AesBlock& state, const std::array<std::uint8_t, kAesRoundKeyBytes>& roundKeys) {
  // The plain inverse cipher on the unmodified round keys, last key first; here each round key is
  // added before InvMixColumns.
  aesAddRoundKey(kAesRounds, state, roundKeys);
  for (int round = kAesRounds - 1; round >= 1; --round) {
    invShiftRows(state);
    invSubBytes(state);
    aesAddRoundKey(round, state, roundKeys);
    invMixColumns(state);
  }
  invShiftRows(state);
  invSubBytes(state);
  aesAddRoundKey(0, state, roundKeys);
}

void aesEcbDecrypt(const AesContext& context, AesBlock& block) {
  // Starts with the last key of the modified schedule, and holds the state as four column words.
  const std::uint32_t* key = &context.decryptionKeys[4 * kAesRounds];
  std::uint32_t s[4];
  for (int c = 0; c < 4; ++c)
    s[c] = columnWord(block[4 * c], block[4 * c + 1], block[4 * c + 2], block[4 * c + 3]) ^ key[c];
  // Row r of column c comes, after InvShiftRows, from column c - r.
  for (int round = kAesRounds - 1; round >= 1; --round) {
    key = &context.decryptionKeys[4 * round];
    std::uint32_t t[4];
    // Each output column takes row r from column c - r mod 4, written as the indices 3, 2 and 1
    // for c = 0. InvShiftRows, InvSubBytes and InvMixColumns thus become one lookup per byte and
    // an XOR of four words.
    for (int c = 0; c < 4; ++c)
      t[c] = kInverseRound[0][byteOf(s[c], 0)] ^ kInverseRound[1][byteOf(s[(c + 3) & 3], 1)] ^
             kInverseRound[2][byteOf(s[(c + 2) & 3], 2)] ^ kInverseRound[3][byteOf(s[(c + 1) & 3], 3)] ^ key[c];
    for (int c = 0; c < 4; ++c) s[c] = t[c];
  }
  // The final round has no mixing: only the inverse S-box, with the same row selection, and then
  // round key 0.
  key = &context.decryptionKeys[0];
  for (int c = 0; c < 4; ++c) {
    const std::uint32_t word = columnWord(kInverseSBox[byteOf(s[c], 0)], kInverseSBox[byteOf(s[(c + 3) & 3], 1)],
                                          kInverseSBox[byteOf(s[(c + 2) & 3], 2)],
                                          kInverseSBox[byteOf(s[(c + 1) & 3], 3)]) ^
                               key[c];
    // Unpacks the column word back into the block's byte order, taking row 0 from the low byte.
    for (int r = 0; r < 4; ++r) block[4 * c + r] = byteOf(word, r);
  }
}

namespace {

#ifdef SULIP_HAS_AES_INSTRUCTIONS
// The equivalent inverse cipher with the AES instructions: its round keys are
// those of the table-driven code, whose column words lie in memory in the
// cipher's byte order on these little-endian processors. Four blocks at a
// time keep the instructions' pipeline full. The stack is realigned on entry,
// since 32-bit Windows callers keep it aligned to 4 bytes only.
__attribute__((target("aes,sse2"), force_align_arg_pointer)) void decipherWithAesInstructions(
    const AesContext& context, std::uint8_t* data, std::size_t blocks) {
  // Unaligned loads place no alignment demand on the context's key words.
  __m128i keys[kAesRounds + 1];
  for (int round = 0; round <= kAesRounds; ++round)
    keys[round] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&context.decryptionKeys[4 * round]));
  constexpr std::size_t kLanes = 4;
  std::size_t i = 0;
  // Full groups of four blocks go first, and the loop below takes the 0 to 3 blocks left over.
  // Example: 10 blocks are two groups of four and then two single blocks.
  for (; i + kLanes <= blocks; i += kLanes) {
    __m128i* at = reinterpret_cast<__m128i*>(data + i * kAesBlockSize);
    __m128i lane[kLanes];
    for (std::size_t l = 0; l < kLanes; ++l) lane[l] = _mm_xor_si128(_mm_loadu_si128(at + l), keys[kAesRounds]);
    for (int round = kAesRounds - 1; round >= 1; --round)
      for (std::size_t l = 0; l < kLanes; ++l) lane[l] = _mm_aesdec_si128(lane[l], keys[round]);
    // aesdeclast skips InvMixColumns, which matches the unmixed round key 0.
    for (std::size_t l = 0; l < kLanes; ++l) _mm_storeu_si128(at + l, _mm_aesdeclast_si128(lane[l], keys[0]));
  }
  for (; i < blocks; ++i) {
    __m128i* at = reinterpret_cast<__m128i*>(data + i * kAesBlockSize);
    __m128i state = _mm_xor_si128(_mm_loadu_si128(at), keys[kAesRounds]);
    for (int round = kAesRounds - 1; round >= 1; --round) state = _mm_aesdec_si128(state, keys[round]);
    _mm_storeu_si128(at, _mm_aesdeclast_si128(state, keys[0]));
  }
}
#endif

}  // namespace

bool aesInstructionsAvailable() {
#ifdef SULIP_HAS_AES_INSTRUCTIONS
  // The feature check runs only once, and the initialisation of a function-local static is
  // thread-safe.
  static const bool available = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
  return available;
#else
  return false;
#endif
}

void aesEcbDecryptBlocks(const AesContext& context, std::uint8_t* data, std::size_t blocks) {
#ifdef SULIP_HAS_AES_INSTRUCTIONS
  // Either route decrypts in place; data must hold blocks * kAesBlockSize bytes.
  if (aesInstructionsAvailable()) {
    decipherWithAesInstructions(context, data, blocks);
    return;
  }
#endif
  // One block buffer is reused for every block, and memcpy places no alignment demand on data.
  AesBlock block{};
  for (std::size_t i = 0; i < blocks; ++i) {
    std::memcpy(block.data(), data + i * kAesBlockSize, kAesBlockSize);
    aesEcbDecrypt(context, block);
    std::memcpy(data + i * kAesBlockSize, block.data(), kAesBlockSize);
  }
}

}  // namespace sulip
