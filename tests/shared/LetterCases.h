#pragma once
// Which characters count as letters, the same on Linux and on Windows: a
// held vowel sign waits for a letter, and anything else ends the word. The
// Linux tests and the Windows tests under Wine run this one table.

namespace sulip::testing {

struct LetterCase {
  char32_t c;
  bool letter;
};

inline constexpr LetterCase kLetterCases[] = {
    {U'a', true},     {U'Z', true},     {U'0', false},    {U'.', false},    {U' ', false},
    {U'\u00E9', true},                                      // é
    {U'\u0985', true},                                      // অ
    {U'\u0995', true},                                      // ক
    {U'\u09B9', true},                                      // হ
    {U'\u09CE', true},                                      // ৎ
    {U'\u09DC', true},                                      // ড়
    {U'\u09DF', true},                                      // য়
    {U'\u09F0', true},                                      // ৰ
    {U'\u09BE', false},                                     // া
    {U'\u09BF', false},                                     // ি
    {U'\u09C7', false},                                     // ে
    {U'\u09CD', false},                                     // ্
    {U'\u0981', false},                                     // ঁ
    {U'\u0982', false},                                     // ং
    {U'\u0983', false},                                     // ঃ
    {U'\u09E6', false},                                     // ০
    {U'\u09F3', false},                                     // ৳
    {U'\u0964', false},                                     // ।
    {U'\u200D', false},                                     // zero-width joiner
    {U'\U0001F600', false},                                 // an emoji
    {static_cast<char32_t>(0xD800), false},                 // a lone surrogate
    {static_cast<char32_t>(0x110000), false},               // beyond Unicode
};

}  // namespace sulip::testing
