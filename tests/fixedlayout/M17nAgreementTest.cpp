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
#include <functional>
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

  // The fewest keys whose outputs spell the word, as (keys, output) pieces;
  // empty when none do.
  std::vector<std::pair<std::string, std::string>> piecesFor(const std::string& word) const {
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
    std::vector<std::pair<std::string, std::string>> pieces;
    for (std::size_t j = n; j > 0; j -= entries_[via[j]].second.size()) pieces.insert(pieces.begin(), entries_[via[j]]);
    return pieces;
  }

  std::string keysFor(const std::string& word) const { return joinKeys(piecesFor(word)); }

  static std::string joinKeys(const std::vector<std::pair<std::string, std::string>>& pieces) {
    std::string keys;
    for (const auto& piece : pieces) keys += piece.first;
    return keys;
  }

  // The keys that type `output` alone; "" when no single key does.
  std::string keyOf(const std::string& output) const {
    for (const auto& [keys, text] : entries_) {
      if (keys.size() == 1 && text == output) return keys;
    }
    return {};
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;  // keys, output
};

using Pieces = std::vector<std::pair<std::string, std::string>>;

char16_t only(const std::string& output) {
  const std::u16string text = toUtf16(output);
  return text.size() == 1 ? text[0] : u'\0';
}
bool isConsonant(const std::string& output) {
  const char16_t c = only(output);
  return (c >= u'\u0995' && c <= u'\u09B9') || c == u'\u09DC' || c == u'\u09DD' || c == u'\u09DF';
}
bool isHasanta(const std::string& output) { return only(output) == u'\u09CD'; }
// The signs drawn before their consonant, the typing script's "post" list.
bool isPreBaseSign(const std::string& output) {
  const char16_t c = only(output);
  return c == u'\u09BF' || c == u'\u09C7' || c == u'\u09C8' || c == u'\u09CB' || c == u'\u09CC';
}
// Nukta, ZWJ and the phalas: they belong to the consonant before them.
bool joinsConsonant(const std::string& output) {
  const std::u16string text = toUtf16(output);
  if (text.size() == 1) return text[0] == u'\u09BC' || text[0] == u'\u200D';
  return text.size() == 2 && text[0] == u'\u09CD' && isConsonant(toUtf8(text.substr(1)));
}
bool isReph(const std::string& output) { return toUtf16(output) == u"\u09B0\u09CD"; }

// The keys in the traditional order that the typing script serves: a reph
// key after the consonant it stands on, a sign drawn before its consonant
// before the cluster it belongs to.
//
// The reph key steps one character to the left, so it serves only a lone
// consonant without a pre-base sign. Over a conjunct it would land inside
// the conjunct; over a consonant whose pre-base sign has already come out
// (sign, consonant, reph) it lands between the consonant and the sign:
// "sign KA reph" gives KA, reph, sign instead of reph, KA, sign. Both are
// typed as RA and hasanta in the reph's place, ahead of the sign: the
// hasanta then takes the released sign back and gives it again after the
// next consonant, as the typing script intends.
Pieces traditionalOrder(Pieces pieces, const KeyFinder& finder) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!isReph(pieces[i].second)) continue;
    const auto after = [&](std::size_t k) { return k < pieces.size() ? pieces[k].second : std::string(); };
    const bool lone = isConsonant(after(i + 1)) && !isHasanta(after(i + 2)) && !joinsConsonant(after(i + 2)) &&
                      !isPreBaseSign(after(i + 2));
    if (lone) {
      std::swap(pieces[i], pieces[i + 1]);
      ++i;
    } else {
      const std::string ra = "\xE0\xA6\xB0", hasanta = "\xE0\xA7\x8D";
      pieces[i] = {finder.keyOf(ra), ra};
      pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, {finder.keyOf(hasanta), hasanta});
      ++i;
    }
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!isPreBaseSign(pieces[i].second)) continue;
    std::ptrdiff_t start = -1;
    for (auto k = static_cast<std::ptrdiff_t>(i) - 1; k >= 0;) {
      const std::string& output = pieces[static_cast<std::size_t>(k)].second;
      if (joinsConsonant(output) || isReph(output)) {
        --k;
      } else if (isConsonant(output)) {
        start = k;
        if (k >= 2 && isHasanta(pieces[static_cast<std::size_t>(k - 1)].second)) {
          k -= 2;
        } else {
          break;
        }
      } else {
        break;
      }
    }
    if (start < 0) continue;
    auto sign = pieces[i];
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
    pieces.insert(pieces.begin() + start, sign);
  }
  return pieces;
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
  using Order = std::function<Pieces(const Pieces&, const KeyFinder&)>;
  // Which words, and what follows the keys of each.
  struct Words {
    bool endingInPreBaseSign = false;
    std::string after;
  };
  void checkWords(bool withScript, const Order& order, const Words& words);

  // Types the keys from a fresh processor and an empty application.
  std::u16string typeThroughLayout(const std::string& keys) {
    freshProcessor();
    desktop.application().setText(u"");
    typeUs(keys);
    return text();
  }
};

// Types every word that m17n types from its key sequence, with the keys put
// in order by `order`, and reports the share that comes out alike.
void M17nAgreementTest::checkWords(bool withScript, const Order& order, const Words& which) {
  const auto [methodName, layoutFile] = GetParam();
  M17nInputMethod method(methodName);
  if (!method.usable()) GTEST_SKIP() << "m17n cannot open bn-" << methodName;
  const auto words = corpus();
  if (words.empty()) GTEST_SKIP() << "no hunspell-bn word list";
  useDefaultLayout(layoutFile, withScript);

  const KeyFinder finder(method);
  std::size_t typed = 0, agree = 0, considered = 0;
  std::vector<std::string> disagreements;
  for (const auto& word : words) {
    const Pieces logical = finder.piecesFor(word);
    if (logical.empty()) continue;
    if (which.endingInPreBaseSign && !isPreBaseSign(logical.back().second)) continue;
    ++considered;
    const std::string expected = method.type(KeyFinder::joinKeys(logical) + which.after);
    if (expected != word + which.after) continue;
    ++typed;
    const std::string keys = KeyFinder::joinKeys(order(logical, finder)) + which.after;
    const std::u16string ours = typeThroughLayout(keys);
    if (ours == toUtf16(expected)) {
      ++agree;
    } else if (disagreements.size() < 20) {
      disagreements.push_back(word + " [" + keys + "] -> " + toUtf8(ours));
    }
  }
  std::cout << methodName << (withScript ? " in traditional order: " : ": ") << typed << " of " << words.size()
            << " words typed by m17n, " << agree << " alike through the layout ("
            << (typed ? 100.0 * static_cast<double>(agree) / static_cast<double>(typed) : 0.0) << " %)\n";
  for (const auto& d : disagreements) std::cout << "  " << d << "\n";
  EXPECT_EQ(agree, typed);
  // The check covers the word list, not a few words that happen to work.
  EXPECT_GT(typed, considered * 9 / 10);
}

// m17n types Unicode in logical order, as the layout does without the
// typing script.
TEST_P(M17nAgreementTest, WordsTypeAlike) {
  checkWords(false, [](const Pieces& pieces, const KeyFinder&) { return pieces; }, Words{});
}

// With the typing script in force, the same words typed in the traditional
// order come out as m17n types them in logical order.
TEST_P(M17nAgreementTest, TraditionalOrderTypesTheSameWords) { checkWords(true, traditionalOrder, Words{}); }

// A word that ends in a sign drawn before its consonant, with that sign
// typed after its consonant as m17n types it, and ended by a space, comes
// out as m17n types it with either typing style: with the script in force
// the rest of the word is typed in the traditional order, and the space
// ends the word with the sign after the consonant it was typed after.
TEST_P(M17nAgreementTest, ASignEndingAWordStaysInPlaceInEitherStyle) {
  const Words endingInASign{.endingInPreBaseSign = true, .after = " "};
  checkWords(false, [](const Pieces& pieces, const KeyFinder&) { return pieces; }, endingInASign);
  checkWords(
      true,
      [](const Pieces& pieces, const KeyFinder& finder) {
        Pieces keys = traditionalOrder(Pieces(pieces.begin(), pieces.end() - 1), finder);
        keys.push_back(pieces.back());
        return keys;
      },
      endingInASign);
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
