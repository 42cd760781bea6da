#pragma once
// Conversions between the program's text forms.
//
// utf8ToUtf32 and utf16ToUtf8 walk Bangla words one code point at a time for
// the suggestion trie. They deliberately do not validate: both are total and
// never fail, and their treatment of malformed input is relied upon.
//
// toUtf16 and toUtf8 are the conversions at the edges (windows, registry,
// injected keystrokes), where malformed input must never produce malformed
// output.

#include <string>
#include <string_view>

namespace sulip {

// UTF-8 to code points by the lead byte, without validation.
std::u32string utf8ToUtf32(std::string_view text);
// The same into `out`, reusing its storage (for decoding many words).
void utf8ToUtf32(std::string_view text, std::u32string& out);

// One to three bytes per UTF-16 unit; surrogate pairs are not joined.
std::string utf16ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; an invalid sequence becomes U+FFFD and the text ends at
// the first NUL.
std::u16string toUtf16(std::string_view utf8);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);

// Appends the UTF-8 of one code point, without validation (a surrogate is
// written as its three bytes).
void appendUtf8(std::string& out, char32_t codePoint);

// Code points to UTF-8, each as appendUtf8 writes it.
std::string utf32ToUtf8(std::u32string_view codePoints);

// The length of the UTF-8 sequence at `at`: its lead byte's count when that
// many continuation bytes follow, else 1 (a byte that is no UTF-8). For
// cutting text into characters without decoding it.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace sulip
