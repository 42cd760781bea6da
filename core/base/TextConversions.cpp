/*
 * Converts between UTF-8, UTF-16 and UTF-32 in two families: the non-validating decoders and
 * encoders used for the suggestion trie (utf8ToUtf32, utf16ToUtf8, appendUtf8, utf32ToUtf8), and
 * the validating edge conversions toUtf16 and toUtf8, which emit U+FFFD for bad input. appendUtf8
 * is the shared encoder on every path toward UTF-8, and appendCodePoint is the one into UTF-16.
 * utf8SequenceLength only measures a sequence and never decodes it.
 */
#include "core/base/TextConversions.h"

#include <cstdint>

namespace sulip {

std::u32string utf8ToUtf32(std::string_view text) {
  std::u32string out;
  utf8ToUtf32(text, out);
  return out;
}

void utf8ToUtf32(std::string_view text, std::u32string& out) {
  // Never more code points than bytes: written through a pointer rather
  // than appended one by one, since the dictionary load decodes every word.
  out.resize(text.size());
  char32_t* write = out.data();
  std::uint32_t value = 0;
  int remaining = 0;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  // ASCII and complete three-byte sequences take the fast paths; every other byte goes through the
  // running state of value and remaining.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t b = byte(i);
    if (b < 0x80) {
      *write++ = b;
    } else if (b >= 0xE0 && b <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
      // A whole three-byte sequence, every Bangla letter: what the byte
      // by byte steps below give, in one go.
      value = ((b & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
      // Clearing the pending count keeps later stray continuation bytes from completing an earlier
      // broken sequence.
      remaining = 0;
      *write++ = value;
      i += 2;
    } else if (b <= 0xBF) {
      // A continuation byte shifts in six bits and emits when the count reaches zero. Example: C3
      // A9 sets value 0x03 and remaining 1, then gives (0x03 << 6) | 0x29 = 0xE9. A stray
      // continuation byte, with remaining already 0, drives the count negative and is dropped.
      value = (value << 6) | (b & 0x3F);
      if (--remaining == 0) *write++ = value;
    } else if (b <= 0xDF) {
      value = b & 0x1F;
      remaining = 1;
    } else if (b <= 0xEF) {
      value = b & 0x0F;
      remaining = 2;
    } else {
      // F0 and every byte above it, including bytes UTF-8 never uses, start a four-byte sequence.
      value = b & 0x07;
      remaining = 3;
    }
  }
  // Shrinks the buffer to the code points actually written, which are never more than the bytes.
  out.resize(static_cast<std::size_t>(write - out.data()));
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  // Each unit is encoded alone, so a surrogate pair becomes two three-byte sequences rather than
  // one four-byte sequence.
  for (const char16_t u : text) appendUtf8(out, u);
  return out;
}

namespace {

constexpr char16_t kReplacement = 0xFFFD;

void appendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    // Example: U+1F600 less 0x10000 is 0xF600, giving the high unit 0xD800 + 0x3D = 0xD83D and the
    // low unit 0xDC00 + 0x200 = 0xDE00.
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b = static_cast<std::uint8_t>(utf8[i]);
    // A NUL ends the text even inside the view, and nothing after it is converted.
    if (b == 0) break;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // Lead byte: expected length and the smallest value it may encode.
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // C0 and C1 could only give overlong two-byte forms, so they fall to the replacement branch
    // along with continuation bytes and F5 to FF.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2, cp = b & 0x1F, minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, cp = b & 0x0F, minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, cp = b & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Take continuation bytes while they last; a broken sequence is replaced
    // by one U+FFFD and decoding resumes at the offending byte.
    int taken = 1;
    // taken starts at 1 for the lead byte. The loop stops at the end of input or at the first byte
    // that is not a continuation, which the next iteration decodes afresh.
    while (taken < length && i + taken < n) {
      const auto c = static_cast<std::uint8_t>(utf8[i + taken]);
      if ((c & 0xC0) != 0x80) break;
      cp = (cp << 6) | (c & 0x3F);
      ++taken;
    }
    // Overlong forms (E0 80 80 decodes to 0, which is below 0x800), values past U+10FFFF from F4
    // leads, and encoded surrogates each become one U+FFFD.
    if (taken < length || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
    } else {
      appendCodePoint(out, cp);
    }
    // Skips the lead and every continuation byte consumed, even when the sequence was replaced.
    i += taken;
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  const std::size_t n = utf16.size();
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = utf16[i];
    // A high surrogate joins only with a low one that follows it directly. Example: D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    appendUtf8(out, cp);
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string utf32ToUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size() * 3);
  for (const char32_t c : codePoints) appendUtf8(out, c);
  return out;
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  // Continuation bytes, and bytes F8 and above, keep length 1.
  if ((lead & 0xE0) == 0xC0) length = 2;
  else if ((lead & 0xF0) == 0xE0) length = 3;
  else if ((lead & 0xF8) == 0xF0) length = 4;
  // The caller must pass at below text.size(), because text[at] is read unchecked. A sequence that
  // runs past the end counts as a single byte, so the caller always advances.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace sulip
