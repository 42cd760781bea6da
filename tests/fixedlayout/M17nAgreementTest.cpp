// The layouts against m17n's own engine: for every word of hunspell-bn that
// m17n's Bengali input method types from a key sequence, the same keys
// typed through our generated layout and the fixed-layout processor must
// give the same text.
//
// The key sequence of a word is found from m17n alone: the output of every
// key and of every pair of keys whose output is not the two outputs joined
// (the dead-key rules), then the fewest keys whose outputs spell the word.
// A word counts only when m17n, given those keys, really types it.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FixedLayoutFixture.h"

#if SULIP_HAVE_M17N
#include <m17n.h>
#endif

namespace sulip::testing {
namespace {

#if SULIP_HAVE_M17N

// The printable keys of a US keyboard, as m17n names them.
constexpr std::string_view kKeys =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    ")!@#$%^&*(`~-_=+[{]}\\|;:'\",<.>/?";

class M17nInputMethod {
 public:
  explicit M17nInputMethod(const char* name) {
    M17N_INIT();
    method_ = minput_open_im(msymbol("bn"), msymbol(name), nullptr);
    if (method_ != nullptr) context_ = minput_create_ic(method_, nullptr);
  }
  ~M17nInputMethod() {
    if (context_ != nullptr) minput_destroy_ic(context_);
    if (method_ != nullptr) minput_close_im(method_);
    M17N_FINI();
  }
  M17nInputMethod(const M17nInputMethod&) = delete;
  M17nInputMethod& operator=(const M17nInputMethod&) = delete;

  bool usable() const { return context_ != nullptr; }

  // What the keys type from a fresh start, the text still being composed
  // at the end included, in UTF-8.
  std::string type(std::string_view keys) {
    minput_reset_ic(context_);
    MText* text = mtext();
    for (char key : keys) {
      const char name[2] = {key, 0};
      const MSymbol symbol = msymbol(name);
      if (minput_filter(context_, symbol, nullptr) == 0) {
        MText* produced = mtext();
        if (minput_lookup(context_, symbol, nullptr, produced) < 0) mtext_cat_char(produced, key);
        mtext_cat(text, produced);
        m17n_object_unref(produced);
      }
    }
    // A null key ends the composition, as leaving the input method does.
    minput_filter(context_, Mnil, nullptr);
    MText* produced = mtext();
    minput_lookup(context_, Mnil, nullptr, produced);
    mtext_cat(text, produced);
    m17n_object_unref(produced);
    if (context_->preedit != nullptr) mtext_cat(text, context_->preedit);

    std::string utf8(static_cast<std::size_t>(mtext_len(text)) * 4 + 4, '\0');
    MConverter* converter =
        mconv_buffer_converter(Mcoding_utf_8, reinterpret_cast<unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    const int length = mconv_encode(converter, text);
    mconv_free_converter(converter);
    m17n_object_unref(text);
    utf8.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return utf8;
  }

 private:
  MInputMethod* method_ = nullptr;
  MInputContext* context_ = nullptr;
};

// The key sequences that m17n turns into each word.
class KeyFinder {
 public:
  explicit KeyFinder(M17nInputMethod& method) {
    std::map<char, std::string> single;
    for (char key : kKeys) {
      single[key] = method.type(std::string(1, key));
      if (!single[key].empty()) entries_.push_back({std::string(1, key), single[key]});
    }
    for (char first : kKeys) {
      for (char second : kKeys) {
        const std::string keys{first, second};
        const std::string output = method.type(keys);
        if (!output.empty() && output != single[first] + single[second]) entries_.push_back({keys, output});
      }
    }
  }

  // The fewest keys whose outputs spell the word; "" when none do.
  std::string keysFor(const std::string& word) const {
    const std::size_t n = word.size();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> cost(n + 1, kNone), via(n + 1, kNone);
    cost[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (cost[i] == kNone) continue;
      for (std::size_t e = 0; e < entries_.size(); ++e) {
        const auto& [keys, output] = entries_[e];
        if (word.compare(i, output.size(), output) != 0) continue;
        const std::size_t j = i + output.size();
        if (cost[i] + keys.size() < cost[j]) {
          cost[j] = cost[i] + keys.size();
          via[j] = e;
        }
      }
    }
    if (cost[n] == kNone) return {};
    std::string keys;
    for (std::size_t j = n; j > 0; j -= entries_[via[j]].second.size()) keys.insert(0, entries_[via[j]].first);
    return keys;
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;  // keys, output
};

struct UsKey {
  std::uint32_t vk;
  bool shift;
};

UsKey usKey(char c) {
  static const std::string_view shiftedDigits = ")!@#$%^&*(";
  static const std::map<char, UsKey> punctuation = {
      {'`', {vk::kOem3, false}},  {'~', {vk::kOem3, true}},      {'-', {vk::kOemMinus, false}},
      {'_', {vk::kOemMinus, true}}, {'=', {vk::kOemPlus, false}}, {'+', {vk::kOemPlus, true}},
      {'[', {vk::kOem4, false}},  {'{', {vk::kOem4, true}},      {']', {0xDD, false}},
      {'}', {0xDD, true}},        {'\\', {vk::kOem5, false}},    {'|', {vk::kOem5, true}},
      {';', {vk::kOem1, false}},  {':', {vk::kOem1, true}},      {'\'', {0xDE, false}},
      {'"', {0xDE, true}},        {',', {vk::kOemComma, false}}, {'<', {vk::kOemComma, true}},
      {'.', {vk::kOemPeriod, false}}, {'>', {vk::kOemPeriod, true}}, {'/', {vk::kOem2, false}},
      {'?', {vk::kOem2, true}}};
  if (c >= 'a' && c <= 'z') return {static_cast<std::uint32_t>(c - 'a' + 'A'), false};
  if (c >= 'A' && c <= 'Z') return {static_cast<std::uint32_t>(c), true};
  if (c >= '0' && c <= '9') return {static_cast<std::uint32_t>(c), false};
  if (auto at = shiftedDigits.find(c); at != std::string_view::npos) return {static_cast<std::uint32_t>('0' + at), true};
  return punctuation.at(c);
}

std::vector<std::string> corpus() {
  std::ifstream in("/usr/share/hunspell/bn_BD.dic");
  std::vector<std::string> words;
  std::string line;
  std::getline(in, line);  // the word count
  while (std::getline(in, line)) {
    const auto flags = line.find('/');
    if (flags != std::string::npos) line.resize(flags);
    if (!line.empty()) words.push_back(line);
  }
  return words;
}

class M17nAgreementTest : public FixedLayoutFixture, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
 protected:
  // Types the keys from a fresh processor and an empty application.
  std::u16string typeThroughLayout(const std::string& keys) {
    freshProcessor();
    desktop.application().setText(u"");
    for (char c : keys) {
      const UsKey key = usKey(c);
      if (key.shift) desktop.keyboard().press(vk::kShift);
      desktop.keyboard().tap(key.vk);
      if (key.shift) desktop.keyboard().release(vk::kShift);
    }
    return text();
  }
};

TEST_P(M17nAgreementTest, WordsTypeAlike) {
  const auto [methodName, layoutFile] = GetParam();
  M17nInputMethod method(methodName);
  if (!method.usable()) GTEST_SKIP() << "m17n cannot open bn-" << methodName;
  const auto words = corpus();
  if (words.empty()) GTEST_SKIP() << "no hunspell-bn word list";
  // m17n types Unicode in logical order, as the layout does without the
  // typing script.
  useDefaultLayout(layoutFile, false);

  const KeyFinder finder(method);
  std::size_t typed = 0, agree = 0, notTyped = 0;
  std::vector<std::string> disagreements;
  for (const auto& word : words) {
    const std::string keys = finder.keysFor(word);
    if (keys.empty() || method.type(keys) != word) {
      ++notTyped;
      continue;
    }
    ++typed;
    const std::u16string ours = typeThroughLayout(keys);
    if (ours == toUtf16(word)) {
      ++agree;
    } else if (disagreements.size() < 20) {
      disagreements.push_back(word + " [" + keys + "] -> " + toUtf8(ours));
    }
  }
  std::cout << methodName << ": " << typed << " words typed by m17n (" << notTyped << " not), " << agree
            << " alike (" << (typed ? 100.0 * static_cast<double>(agree) / static_cast<double>(typed) : 0.0)
            << " %)\n";
  for (const auto& d : disagreements) std::cout << "  " << d << "\n";
  EXPECT_EQ(agree, typed);
  // The check covers the word list, not a few words that happen to work.
  EXPECT_GT(typed, words.size() * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Bengali, M17nAgreementTest,
                         ::testing::Values(std::make_pair("unijoy", "unijoy.skbl"),
                                           std::make_pair("probhat", "probhat.skbl")),
                         [](const auto& info) { return std::string(info.param.first); });

#else

TEST(M17nAgreementTest, NeedsLibm17n) { GTEST_SKIP() << "built without libm17n's development files"; }

#endif

}  // namespace
}  // namespace sulip::testing
