// The default decoder model (scripts/build-default-data.sh) decodes
// everyday words, typed as people write them, to their dictionary
// spellings among the three it is asked for, as the suggestion search asks.
// The data root is named by SULIP_DEFAULT_DATA_ROOT; without it the test is
// skipped.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <utf8.h>

#include "decoder/LanguageModel.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "decoder/PhoneticDecoder.h"

namespace sulip {
namespace {

std::string codePoints(const std::string& utf8) {
  std::string out;
  for (const char32_t c : utf8::utf8to32(utf8)) {
    char hex[10];
    std::snprintf(hex, sizeof hex, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += hex;
  }
  return out;
}

struct TypedWord {
  const char* typed;
  const char* expected;  // code points of the dictionary spelling
};

// Expects each word among the three spellings the default model gives for it.
void expectSpelt(const std::vector<TypedWord>& words) {
  const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
  if (root == nullptr || *root == '\0') GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
  PhoneticDecoder decoder;
  const platform::SimulatedDesktop desktop;  // the model is read through its file system
  loadLanguageModel(languageModelPath(root), *parseModelKey(kDefaultModelKey), decoder);
  ASSERT_NE(decoder.outputSymbols, nullptr) << "the default model did not load";
  for (const auto& word : words) {
    std::vector<std::string> spellings;
    for (const auto& path : decoder.decodeWord(word.typed, 3, 8000, 4.0f, false, true, 0.0)) {
      std::string text;
      for (const std::int32_t label : path.uniqueOutputLabels) text += decoder.outputSymbols->Find(label);
      spellings.push_back(codePoints(text));
    }
    EXPECT_NE(std::find(spellings.begin(), spellings.end(), word.expected), spellings.end())
        << word.typed << ": " << ::testing::PrintToString(spellings);
  }
}

TEST(EverydaySpellings, TheDefaultModelSpellsEverydayWords) {
  expectSpelt({
      {"ache", "0986 099B 09C7"},                           // আছে
      {"hobe", "09B9 09AC 09C7"},                           // হবে
      {"kichu", "0995 09BF 099B 09C1"},                     // কিছু
      {"notun", "09A8 09A4 09C1 09A8"},                     // নতুন
      {"dekha", "09A6 09C7 0996 09BE"},                     // দেখা
      {"bhul", "09AD 09C1 09B2"},                           // ভুল
      {"karon", "0995 09BE 09B0 09A3"},                     // কারণ
      {"prothom", "09AA 09CD 09B0 09A5 09AE"},              // প্রথম
      {"jodi", "09AF 09A6 09BF"},                           // যদি
      {"ebong", "098F 09AC 0982"},                          // এবং
      {"kaj", "0995 09BE 099C"},                            // কাজ
      {"hoyeche", "09B9 09DF 09C7 099B 09C7"},              // হয়েছে
      {"nirbachon", "09A8 09BF 09B0 09CD 09AC 09BE 099A 09A8"},  // নির্বাচন
      {"porikkha", "09AA 09B0 09C0 0995 09CD 09B7 09BE"},   // পরীক্ষা
      {"prishtha", "09AA 09C3 09B7 09CD 09A0 09BE"},        // পৃষ্ঠা
      {"jayni", "09AF 09BE 09DF 09A8 09BF"},                // যায়নি
      {"othba", "0985 09A5 09AC 09BE"},                     // অথবা
      {"tomay", "09A4 09CB 09AE 09BE 09DF"},                // তোমায়
  });
}

// Marks and letters that casual spelling types as nothing or as a plainer
// letter are written where the units around them make the word likely.
TEST(EverydaySpellings, TheDefaultModelWritesWhatCasualSpellingLeavesOut) {
  expectSpelt({
      // ba- and ya-phala typed as nothing
      {"bishash", "09AC 09BF 09B6 09CD 09AC 09BE 09B8"},       // বিশ্বাস
      {"shojon", "09B8 09CD 09AC 099C 09A8"},                  // স্বজন
      {"jalani", "099C 09CD 09AC 09BE 09B2 09BE 09A8 09BF"},   // জ্বালানি
      {"bokti", "09AC 09CD 09AF 0995 09CD 09A4 09BF"},         // ব্যক্তি
      {"batha", "09AC 09CD 09AF 09A5 09BE"},                   // ব্যথা, the ya-phala heard as a
      // candrabindu typed as nothing
      {"kada", "0995 09BE 0981 09A6 09BE"},                    // কাঁদা
      {"bacha", "09AC 09BE 0981 099A 09BE"},                   // বাঁচা
      {"dat", "09A6 09BE 0981 09A4"},                          // দাঁত
      {"khoj", "0996 09CB 0981 099C"},                         // খোঁজ
      // anusvara typed as ng, NGA before KA as n, khanda ta typed as t
      {"shongshar", "09B8 0982 09B8 09BE 09B0"},               // সংসার
      {"lonka", "09B2 0999 09CD 0995 09BE"},                   // লঙ্কা
      {"hothat", "09B9 09A0 09BE 09CE"},                       // হঠাৎ
      {"biddut", "09AC 09BF 09A6 09CD 09AF 09C1 09CE"},        // বিদ্যুৎ
      {"jogot", "099C 0997 09CE"},                             // জগৎ
      // THA typed as t after a sibilant
      {"bebosta", "09AC 09CD 09AF 09AC 09B8 09CD 09A5 09BE"},  // ব্যবস্থা
      {"stapon", "09B8 09CD 09A5 09BE 09AA 09A8"},             // স্থাপন
      // long vowels typed short, with s or sh for the sibilant
      {"shimana", "09B8 09C0 09AE 09BE 09A8 09BE"},            // সীমানা
      {"shukhi", "09B8 09C1 0996 09C0"},                       // সুখী
      {"shitol", "09B6 09C0 09A4 09B2"},                       // শীতল
      // CA with CHA typed as one sound
      {"ichha", "0987 099A 09CD 099B 09BE"},                   // ইচ্ছা
      {"khachhi", "0996 09BE 099A 09CD 099B 09BF"},            // খাচ্ছি
      {"uchhed", "0989 099A 09CD 099B 09C7 09A6"},             // উচ্ছেদ
  });
}

// The decoder's first spelling is shown above its others, so a typed t or d
// must come out as the letter the word needs: ত and দ for everyday words,
// ট and ড for the words that have them, loans or not. Where the rest of the
// word is not reached (u typed for the O sign), the first letter still is.
TEST(EverydaySpellings, TheFirstSpellingReadsTAndDAsTheWordNeedsThem) {
  const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
  if (root == nullptr || *root == '\0') GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
  PhoneticDecoder decoder;
  const platform::SimulatedDesktop desktop;
  loadLanguageModel(languageModelPath(root), *parseModelKey(kDefaultModelKey), decoder);
  ASSERT_NE(decoder.outputSymbols, nullptr) << "the default model did not load";
  struct FirstSpelling {
    const char* typed;
    const char* expected;  // code points of the first spelling, or of its start
    bool whole;
  };
  const FirstSpelling cases[] = {
      {"tola", "09A4 09CB 09B2 09BE", true},                 // তোলা
      {"tobe", "09A4 09AC 09C7", true},                      // তবে
      {"tel", "09A4 09C7 09B2", true},                       // তেল
      {"tulona", "09A4 09C1 09B2 09A8 09BE", true},          // তুলনা
      {"dupur", "09A6 09C1 09AA 09C1 09B0", true},           // দুপুর
      {"durbol", "09A6 09C1 09B0 09CD 09AC 09B2", true},     // দুর্বল
      {"dekhbo", "09A6 09C7 0996 09AC 09CB", true},          // দেখবো
      {"tumra", "09A4", false},                              // তোমরা
      {"dorja", "09A6", false},                              // দরজা
      {"tebil", "099F 09C7 09AC 09BF 09B2", true},           // টেবিল
      {"tren", "099F 09CD 09B0 09C7 09A8", true},            // ট্রেন
      {"tupi", "099F 09C1 09AA 09BF", true},                 // টুপি
      {"tok", "099F 0995", true},                            // টক
      {"dak", "09A1 09BE 0995", true},                       // ডাক
      {"dube", "09A1 09C1 09AC 09C7", true},                 // ডুবে
  };
  for (const FirstSpelling& c : cases) {
    const auto paths = decoder.decodeWord(c.typed, 3, 8000, 4.0f, false, true, 0.0);
    ASSERT_FALSE(paths.empty()) << c.typed;
    std::string text;
    for (const std::int32_t label : paths.front().uniqueOutputLabels) text += decoder.outputSymbols->Find(label);
    const std::string first = codePoints(text);
    if (c.whole) EXPECT_EQ(first, c.expected) << c.typed;
    else EXPECT_EQ(first.substr(0, std::string(c.expected).size()), c.expected) << c.typed << ": " << first;
  }
}

}  // namespace
}  // namespace sulip
