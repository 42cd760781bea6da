#pragma once

// Bangla words as the data builders take them from real text: cut out of
// any text, folded to the spellings the program itself writes (RRA, RHA and
// YYA as single code points, O and AU as single vowel signs), and checked to
// be a well-formed written word, so that noise of the sources (a sign
// without its letter, a visarga used as a colon, Assamese letters) stays out.
// Header-only: every .cpp in tools/ becomes a tool of its own.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <utf8.h>

namespace sulip::banglawords {

inline constexpr char32_t kVirama = 0x09CD;
inline constexpr char32_t kNukta = 0x09BC;
inline constexpr char32_t kZwnj = 0x200C;
inline constexpr char32_t kVisarga = 0x0983;

inline bool isConsonant(char32_t c) {
  return (c >= 0x0995 && c <= 0x09A8) || (c >= 0x09AA && c <= 0x09B0) || c == 0x09B2 ||
         (c >= 0x09B6 && c <= 0x09B9) || c == 0x09DC || c == 0x09DD || c == 0x09DF;
}
inline bool isIndependentVowel(char32_t c) {
  return (c >= 0x0985 && c <= 0x098C) || c == 0x098F || c == 0x0990 || (c >= 0x0993 && c <= 0x0994) ||
         c == 0x09E0;
}
inline bool isVowelSign(char32_t c) {
  return (c >= 0x09BE && c <= 0x09C4) || c == 0x09C7 || c == 0x09C8 || c == 0x09CB || c == 0x09CC;
}
inline bool isMark(char32_t c) { return c >= 0x0981 && c <= 0x0983; }
inline constexpr char32_t kKhandaTa = 0x09CE;

// Characters that may stand inside a word of the sources.
inline bool isWordCharacter(char32_t c) {
  return (c >= 0x0981 && c <= 0x09E3) || c == kZwnj || c == 0x200D || c == 0x09F0 || c == 0x09F1;
}

// The spellings this program writes: nukta letters and the split signs O and
// AU as single code points.
inline std::u32string fold(const std::u32string& word) {
  std::u32string out;
  for (const char32_t c : word) {
    if (c == kNukta && !out.empty()) {
      char32_t& last = out.back();
      if (last == 0x09AF) { last = 0x09DF; continue; }
      if (last == 0x09A1) { last = 0x09DC; continue; }
      if (last == 0x09A2) { last = 0x09DD; continue; }
    }
    if (!out.empty() && out.back() == 0x09C7 && (c == 0x09BE || c == 0x09D7)) {
      out.back() = c == 0x09BE ? 0x09CB : 0x09CC;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

// A written Bangla word: it begins with a letter; a vowel sign follows a
// consonant; a virama joins two consonants (or ends a word, or stands before
// a ZWNJ that shows it); marks follow a letter or a sign; no nukta is left
// over and no visarga ends the word (the sources use it as a colon).
inline bool isWellFormed(const std::u32string& word) {
  if (word.size() < 2) return false;
  if (!isConsonant(word[0]) && !isIndependentVowel(word[0])) return false;
  if (word.back() == kVisarga) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char32_t c = word[i];
    const char32_t before = i > 0 ? word[i - 1] : 0;
    const char32_t after = i + 1 < word.size() ? word[i + 1] : 0;
    if (isConsonant(c) || isIndependentVowel(c)) continue;
    if (c == kKhandaTa) {
      if (isVowelSign(after) || after == kVirama) return false;
      continue;
    }
    if (isVowelSign(c)) {
      if (!isConsonant(before)) return false;
      continue;
    }
    if (c == kVirama) {
      if (!isConsonant(before)) return false;
      if (after != 0 && after != kZwnj && !isConsonant(after) && after != 0x200D) return false;
      continue;
    }
    if (c == kZwnj) {
      if (before != kVirama) return false;
      continue;
    }
    if (c == 0x200D) {
      if (before != 0x09B0 || after != kVirama) return false;
      continue;
    }
    if (isMark(c)) {
      if (!(isConsonant(before) || isIndependentVowel(before) || isVowelSign(before) || before == kKhandaTa ||
            (c != 0x0981 && before == 0x0981)))
        return false;
      if (isMark(after) && !(c == 0x0981 && after != 0x0981)) return false;
      continue;
    }
    return false;  // nukta, avagraha, digits, Assamese letters and the like
  }
  return true;
}

// The folded, well-formed Bangla words of `text` in order; other text ends a
// word. Invalid UTF-8 is skipped.
inline std::vector<std::u32string> wordsOf(std::string_view text) {
  std::vector<std::u32string> words;
  std::u32string word;
  const auto end = [&] {
    if (!word.empty()) {
      std::u32string folded = fold(word);
      // A ZWNJ that ends a word is a rendering hint of the source, not a letter.
      while (!folded.empty() && (folded.back() == kZwnj || folded.back() == 0x200D)) folded.pop_back();
      if (isWellFormed(folded)) words.push_back(std::move(folded));
      word.clear();
    }
  };
  auto it = text.begin();
  while (it != text.end()) {
    char32_t c = 0;
    try {
      c = static_cast<char32_t>(utf8::next(it, text.end()));
    } catch (const utf8::exception&) {
      ++it;
      end();
      continue;
    }
    if (isWordCharacter(c)) word.push_back(c);
    else end();
  }
  end();
  return words;
}

// The code points of `text`, or nothing when it is not well-formed UTF-8.
inline std::optional<std::u32string> fromUtf8(const std::string& text) {
  std::u32string word;
  try {
    utf8::utf8to32(text.begin(), text.end(), std::back_inserter(word));
  } catch (const utf8::exception&) {
    return std::nullopt;
  }
  return word;
}

inline std::string toUtf8(const std::u32string& word) {
  std::string out;
  for (const char32_t c : word) utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
  return out;
}

}  // namespace sulip::banglawords
