// The shipped legacy encodings, checked against real text that nobody here
// wrote: every word of the Bangla hunspell word list goes Unicode → legacy →
// Unicode. Words that do not come back must fall in one of the classes that
// data/README.md documents.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

#include "EncodingTestSupport.h"
#include "core/base/TextConversions.h"

namespace sulip {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(SULIP_SOURCE_DIR) / "data" / "encodings";
const std::filesystem::path kWordList = "/usr/share/hunspell/bn_BD.dic";

class ShippedEncodingTest : public EncodingTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Sulip.enc", "Sulip-to-Unicode.enc", "ANSI.enc", "ANSI-to-Unicode.enc"}) {
      std::filesystem::copy_file(kShipped / name, encodingsFolder() / name);
    }
    processor.listConverterEncodings(globals);
    processor.listTypingEncodings(globals);
  }

  std::u16string convert(const std::u16string& encoding, std::u16string_view text) {
    processor.selectConverterEncoding(globals, encoding);
    return processor.convertText(globals, text);
  }

  // Converts every text with one encoding, then every result back.
  std::vector<std::u16string> roundTrip(const std::u16string& name, const std::vector<std::u16string>& texts,
                                        std::vector<std::u16string>* legacy = nullptr) {
    std::vector<std::u16string> out;
    processor.selectConverterEncoding(globals, name);
    for (const std::u16string& text : texts) out.push_back(processor.convertText(globals, text));
    if (legacy) *legacy = out;
    processor.selectConverterEncoding(globals, name + u" to Unicode");
    for (std::u16string& text : out) text = processor.convertText(globals, text);
    return out;
  }
};

bool isBangla(char16_t c) { return c >= 0x0980 && c <= 0x09FF; }

TEST_F(ShippedEncodingTest, BothEncodingsAreOfferedForTypingAndConversion) {
  EXPECT_EQ(processor.converterEncodings.size(), 4u);
  for (const char16_t* name : {u"Sulip", u"ANSI"}) {
    EXPECT_TRUE(processor.typingEncodings.count(name)) << toUtf8(name);
    EXPECT_TRUE(processor.converterEncodings.count(std::u16string(name) + u" to Unicode")) << toUtf8(name);
    EXPECT_TRUE(processor.selectTypingEncoding(globals, name));
    EXPECT_EQ(currentTypingEncoding.name, name);
    // Typing looks single characters up literally.
    EXPECT_FALSE(currentTypingEncoding.cMap->get(u"\u0995").empty());
    EXPECT_FALSE(currentTypingEncoding.sequences->empty());
  }
}

TEST_F(ShippedEncodingTest, EveryBanglaCharacterHasACode) {
  // Every assigned character of the block, each alone after a consonant so
  // that no sign is dropped for starting the text.
  std::vector<std::u16string> texts;
  for (char16_t c = 0x0981; c <= 0x09FA; ++c) {
    const bool unassigned = c == 0x0984 || c == 0x098D || c == 0x098E || c == 0x0991 || c == 0x0992 ||
                            c == 0x09A9 || c == 0x09B1 || (c >= 0x09B3 && c <= 0x09B5) || c == 0x09BA ||
                            c == 0x09BB ||
                            c == 0x09C5 || c == 0x09C6 || c == 0x09C9 || c == 0x09CA ||
                            (c >= 0x09CF && c <= 0x09D6) || (c >= 0x09D8 && c <= 0x09DB) || c == 0x09DE ||
                            c == 0x09E4 || c == 0x09E5;
    // Assamese letters and the old currency and fraction signs are not Bangla.
    const bool notBangla = c == 0x09F0 || c == 0x09F1 || (c >= 0x09F2 && c <= 0x09F9 && c != 0x09F3);
    if (unassigned || notBangla) continue;
    texts.push_back(std::u16string{u'\u0995', c});
  }
  texts.push_back(u"\u0964\u0965");
  for (const char16_t* name : {u"Sulip", u"ANSI"}) {
    std::vector<std::u16string> legacy;
    const std::vector<std::u16string> back = roundTrip(name, texts, &legacy);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::u16string& text = texts[i];
      EXPECT_TRUE(std::none_of(legacy[i].begin(), legacy[i].end(), isBangla))
          << toUtf8(name) << ": U+" << std::hex << int(text.back()) << " has no code";
      EXPECT_TRUE(std::all_of(legacy[i].begin(), legacy[i].end(), [](char16_t c) { return c >= 0x21 && c <= 0xFF; }));
      // Characters that the round trip turns into another spelling on purpose.
      const bool respelled = text.back() == u'\u09CB' || text.back() == u'\u09CC';
      if (!respelled) {
        EXPECT_EQ(back[i], text) << toUtf8(name) << ": U+" << std::hex << int(text.back());
      }
    }
  }
}

TEST_F(ShippedEncodingTest, WorkedWords) {
  // Visual order, conjunct glyphs and the reph, by their codes in "Sulip"
  // (data/encodings/TABLES.md).
  const std::u16string kaSign = convert(u"Sulip", u"\u0995");
  const std::u16string iSign = convert(u"Sulip", u"\u0995\u09BF").substr(0, 1);
  EXPECT_EQ(convert(u"Sulip", u"\u0995\u09BF"), iSign + kaSign);
  const std::u16string ksa = convert(u"Sulip", u"\u0995\u09CD\u09B7");
  EXPECT_EQ(ksa.size(), 1u);
  const std::u16string karma = convert(u"Sulip", u"\u0995\u09B0\u09CD\u09AE");  // ka, ma, reph
  ASSERT_EQ(karma.size(), 3u);
  EXPECT_EQ(karma.substr(0, 1), kaSign);
  EXPECT_EQ(karma.substr(2), convert(u"Sulip", u"\u09B0\u09CD\u0995").substr(1));

  const std::vector<std::u16string> words = {
      u"\u0995\u09B0\u09CD\u09AE",                                // karma: reph
      u"\u09A8\u09BF\u09B0\u09CD\u09AD\u09B0",                    // reph followed by "র"
      u"\u0995\u09CD\u09B0\u09CD\u09AF\u09BE\u09B6",              // ra-phala then ya-phala
      u"\u0995\u09CB\u09A5\u09BE\u09DF",                          // o sign
      u"\u09AE\u09CC\u09B2\u09BF\u0995",                          // au sign
      u"\u09B8\u09CD\u09A4\u09CD\u09B0\u09C0",                    // conjunct and ra-phala
      u"\u0995\u09CD\u09B7\u09C7\u09A4\u09CD\u09B0",              // conjunct with pre-base sign
      u"\u0985\u09AA\u09BE\u0999\u09CD\u200C\u0995\u09CD\u09A4\u09C7\u09DF",  // explicit hasanta
      u"\u0986\u0981\u0995\u09BE",                                // candrabindu
      u"\u09E7\u09E8\u09E9 \u0964",                               // digits, danda
      u"\u0995\u09BF, \u0996\u09C7? (\u0997\u09C8)",               // shared punctuation
  };
  for (const char16_t* name : {u"Sulip", u"ANSI"}) {
    EXPECT_EQ(roundTrip(name, words), words) << toUtf8(name);
  }
}

// --- The word list ------------------------------------------------------

std::vector<std::u16string> readWordList() {
  std::vector<std::u16string> words;
  std::ifstream in(kWordList);
  std::string line;
  std::getline(in, line);  // the word count
  while (std::getline(in, line)) {
    const std::string word = line.substr(0, line.find('/'));
    if (!word.empty()) words.push_back(toUtf16(word));
  }
  return words;
}

bool contains(std::u16string_view word, std::u16string_view part) {
  return word.find(part) != std::u16string_view::npos;
}

bool isDependentSign(char16_t c) { return (c >= 0x09BE && c <= 0x09CC) || c == 0x09D7 || c == 0x09E2 || c == 0x09E3; }

bool isConsonant(char16_t c) {
  return (c >= 0x0995 && c <= 0x09B9 && c != 0x09A9 && c != 0x09B1 && (c < 0x09B3 || c > 0x09B5)) ||
         c == 0x09DC || c == 0x09DD || c == 0x09DF;
}

// A reph ("র" and the hasanta) at i that is followed by another reph over
// the next consonant, or whose cluster ends in a hasanta.
const char* rephTrouble(std::u16string_view word, std::size_t i) {
  const auto at = [&](std::size_t j) -> char16_t { return j < word.size() ? word[j] : 0; };
  if (at(i) != u'\u09B0' || at(i + 1) != u'\u09CD') return nullptr;
  if (isConsonant(at(i + 2)) && at(i + 3) == u'\u09B0' && at(i + 4) == u'\u09CD') return "two rephs in a row";
  std::size_t j = i + 2;
  while (isConsonant(at(j)) && at(j + 1) == u'\u09CD') j += 2;
  if (j > i + 2 && !isConsonant(at(j))) return "reph over a cluster that ends in a hasanta";
  return nullptr;
}

// The classes of data/README.md ("Round trip"), first match wins. Each is a
// property of the Unicode word that makes the trip respell it.
const char* classify(std::u16string_view word) {
  if (!word.empty() && isDependentSign(word.front())) return "leading sign";
  if (contains(word, u"\u09A1\u09BC") || contains(word, u"\u09A2\u09BC") || contains(word, u"\u09AF\u09BC"))
    return "nukta in two code points";
  if (contains(word, u"\u09C7\u09BE") || contains(word, u"\u09C7\u09D7")) return "o or au in two code points";
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (const char* kind = rephTrouble(word, i)) return kind;
  }
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    const char16_t a = word[i], b = word[i + 1];
    if ((a == 0x0981 || a == 0x0982 || a == 0x0983) && isDependentSign(b)) return "sign after a diacritic";
    if (isDependentSign(a) && isDependentSign(b)) return "two vowel signs";
    if (isDependentSign(a) && b == 0x09CD) return "hasanta after a vowel sign";
  }
  if (word.size() >= 2 && word.substr(word.size() - 2) == u"\u09B0\u09CD") return "final ra and hasanta";
  return nullptr;
}

TEST_F(ShippedEncodingTest, HunspellWordsComeBackOrFallInADocumentedClass) {
  if (!std::filesystem::exists(kWordList)) GTEST_SKIP() << kWordList << " is not installed";
  const std::vector<std::u16string> words = readWordList();
  ASSERT_GT(words.size(), 100000u);
  std::ifstream readmeFile(std::filesystem::path(SULIP_SOURCE_DIR) / "data" / "README.md");
  const std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());

  for (const char16_t* name : {u"Sulip", u"ANSI"}) {
    std::vector<std::u16string> legacy;
    const std::vector<std::u16string> back = roundTrip(name, words, &legacy);
    std::size_t unchanged = 0;
    std::map<std::string, std::size_t> classes;
    std::vector<std::size_t> unexplained;
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Every Bangla character of every word has a code.
      EXPECT_TRUE(std::none_of(legacy[i].begin(), legacy[i].end(), isBangla)) << toUtf8(words[i]);
      if (back[i] == words[i]) {
        ++unchanged;
      } else if (const char* kind = classify(words[i])) {
        ++classes[kind];
      } else {
        unexplained.push_back(i);
      }
    }
    std::cout << toUtf8(name) << ": " << unchanged << " of " << words.size() << " words come back unchanged";
    for (const auto& [kind, count] : classes) std::cout << "; " << kind << ": " << count;
    std::cout << "\n";
    for (const auto& [kind, count] : classes) {
      EXPECT_NE(readme.find("| " + kind + " "), std::string::npos) << "class \"" << kind << "\" is not in data/README.md";
    }
    EXPECT_TRUE(unexplained.empty()) << unexplained.size() << " words change for no documented reason";
    for (std::size_t n = 0; n < unexplained.size() && n < 20; ++n) {
      const std::size_t i = unexplained[n];
      ADD_FAILURE() << toUtf8(name) << ": " << toUtf8(words[i]) << " came back as " << toUtf8(back[i]);
    }
  }
}

}  // namespace
}  // namespace sulip
