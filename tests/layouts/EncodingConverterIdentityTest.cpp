// The reordering passes and the replacement pass work in time linear in the
// text; these tests hold them to the results of the straightforward
// algorithm that rebuilt the whole text at every move (kept here as the
// reference), on random texts over the characters that move, and hold the
// replacement to PCRE2's own matching of subjects it checks on every call.

#include <gtest/gtest.h>

// Holds the processor's two reordering passes and the Regex replacement to independent
// implementations over large sets of random input. The reference namespace works on a plain string
// that each move rebuilds from clamped, inclusive slices. ReorderIdentityTest loads an encoding,
// points a reference::Classes at the five lists it loaded and compares both passes text by text.
// markedByPcre drives 16-bit PCRE2 directly, and the last test compares Regex::replace against it.
// The width macro must come before pcre2.h, which picks the _16 functions from it.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "EncodingTestSupport.h"
#include "layouts/Regex.h"

namespace sulip {
namespace {

// --- The reference: every move rebuilds the text ------------------------

namespace reference {

using Index = std::ptrdiff_t;

// Refers to the lists without owning them, so a Classes is only good while the lists it was made
// from stay installed.
struct Classes {
  const SortedTextList& cons;
  const SortedTextList& pre;
  const SortedTextList& post;
  const SortedTextList& extra;
  const SortedTextList& joiner;
};

// Returns s[a..b] inclusive, with a raised to 0 and b lowered to the last index, and an empty view
// when nothing is left, so the passes can write i - 1 or i + k + 2 without checks. With size 4:
// run(s, -1, 1) is s[0..1], run(s, 3, 9) is s[3], run(s, 2, 1) is empty, and an empty s always
// gives empty.
std::u16string_view run(const std::u16string& s, Index a, Index b) {
  const Index size = static_cast<Index>(s.size());
  if (a < 0) a = 0;
  if (b >= size) b = size - 1;
  if (b < a) return {};
  return std::u16string_view(s).substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1));
}
std::u16string_view at(const std::u16string& s, Index i) { return run(s, i, i); }
bool is(const std::u16string& s, Index i, char16_t c) { return at(s, i) == std::u16string_view(&c, 1); }
bool in(const SortedTextList& list, const std::u16string& s, Index i) {
  const std::u16string_view c = at(s, i);
  return !c.empty() && list.contains(c);
}
// Appends each part in order; the whole result is built before the callers assign it to s, so
// parts may be views into s.
template <class... Parts>
std::u16string join(const Parts&... parts) {
  std::u16string out;
  (out.append(parts), ...);
  return out;
}
bool vowelSignAt(const Classes& c, std::u16string_view ch, std::size_t length) {
  if (ch.empty()) return false;
  return (length >= 2 && c.pre.contains(ch)) || c.post.contains(ch);
}

std::u16string toVisualOrder(const Classes& c, std::u16string_view text) {
  std::u16string s(text);
  const auto size = [&] { return static_cast<Index>(s.size()); };
  Index last = 0;
  Index i = 0;
  while (i < size()) {
    Index movedSignAt = -1;
    while (size() >= 2 && i >= 1 && in(c.pre, s, i)) {
      Index g = i - 1;
      while (g > last && g >= 2 && in(c.joiner, s, g - 1)) g -= 2;
      // A second move to the same place would swap two pre-base signs back and forth. With I I I,
      // the sign at 1 goes to 0; the next round finds g = 0 again and stops.
      if (g == movedSignAt) break;
      s = join(run(s, 0, g - 1), at(s, i), run(s, g, i - 1), run(s, i + 1, size()));
      last = i + 1;
      movedSignAt = g;
    }
    const bool rephStart = i >= 1 && i < size() - 1 && in(c.joiner, s, i) && in(c.extra, s, i - 1) &&
                           !in(c.joiner, s, i >= 2 ? i - 2 : 0);
    if (rephStart) {
      Index k = 0;
      while (in(c.cons, s, i + k + 1) && in(c.joiner, s, i + k + 2)) k += 2;
      const Index t = in(c.cons, s, i + k + 1) && in(c.pre, s, i + k + 2) ? 1 : 0;
      s = join(run(s, 0, i - 2), run(s, i + k + 2, i + k + 1 + t), run(s, i + 1, i + k + 1), at(s, i - 1),
               at(s, i), run(s, i + k + 2 + t, size()));
      i = i + k + t + 2;
      last = i;
      continue;
    }
    ++i;
  }
  return s;
}

std::u16string toLogicalOrder(const Classes& c, std::u16string_view text) {
  constexpr char16_t kRa = u'\u09B0', kHasanta = u'\u09CD', kZwnj = u'\u200C', kSignE = u'\u09C7';
  constexpr char16_t kSignAa = u'\u09BE', kAuLength = u'\u09D7', kSignO = u'\u09CB', kSignAu = u'\u09CC';
  std::u16string s(text);
  const auto size = [&] { return static_cast<Index>(s.size()); };
  const auto vowelSign = [&](Index i) { return vowelSignAt(c, at(s, i), s.size()); };
  const auto diacritic = [&](Index i) { return EncodingProcessor::isDiacriticSign(at(s, i)); };
  // Walks back from i - 1 over consonant + joiner pairs and, only as the first step, over one
  // vowel sign, returning the first index of the group. For k A r H at i = 2, with A a post-base
  // sign, the sign is taken, n = 2 and p = 0, and the walk stops at the start.
  const auto groupStart = [&](Index i) {
    Index p = i - 1;
    Index n = 1;
    for (;;) {
      Index d = 0;
      if (p >= 1 && in(c.cons, s, p) && in(c.joiner, s, p - 1)) d = 2;
      else if (n == 1 && vowelSign(p)) d = 1;
      else break;
      if (i - (n + d) < 0) break;
      n += d;
      p = i - n;
    }
    return p;
  };
  for (Index i = 0; i < size();) {
    // Requiring i ≥ 1 leaves a reph at the start alone, and the test on i - 1 keeps a ra inside a
    // conjunct from counting as one. So k r H becomes r H k.
    if (i >= 1 && i < size() - 1 && is(s, i, kRa) && in(c.joiner, s, i + 1) && !in(c.joiner, s, i - 1)) {
      const Index p = groupStart(i);
      s = join(run(s, 0, p - 1), at(s, i), at(s, i + 1), run(s, p, i - 1), run(s, i + 2, size()));
      i += 2;
    } else {
      ++i;
    }
  }
  for (Index i = 0; i < size();) {
    if (i >= 1 && i < size() - 1 && in(c.joiner, s, i) && in(c.joiner, s, i + 1) && !in(c.joiner, s, i - 1) &&
        in(c.joiner, s, i + 2)) {
      const Index p = groupStart(i);
      s = join(run(s, 0, p - 1), at(s, i), at(s, i + 1), run(s, p, i - 1), run(s, i + 2, size()));
      i += 2;
      continue;
    }
    // A hasanta right after a vowel sign or diacritic, and not after ZWNJ, moves with the unit
    // after it in front of that sign: k A H y becomes k H y A.
    if (i >= 1 && i < size() - 1 && is(s, i, kHasanta) && !is(s, i - 1, kZwnj) &&
        (vowelSign(i - 1) || diacritic(i - 1))) {
      s = join(run(s, 0, i - 2), at(s, i), at(s, i + 1), at(s, i - 1), run(s, i + 2, size()));
    }
    if (i >= 1 && i < size() - 1 && is(s, i, kHasanta) && is(s, i - 1, kRa) &&
        !is(s, i >= 2 ? i - 2 : 0, kHasanta) && vowelSign(i + 1)) {
      s = join(run(s, 0, i - 2), at(s, i + 1), at(s, i - 1), at(s, i), run(s, i + 2, size()));
    }
    // A pre-base sign not followed by a blank moves behind the consonant + joiner pairs and the
    // consonant after them. E followed by AA or the AU length mark becomes one O or AU sign, and d
    // drops the second part. So E k AA becomes k O, with i left on the sign.
    if (i < size() - 1 && in(c.pre, s, i) && !EncodingProcessor::isBlank(at(s, i + 1))) {
      Index k = 0;
      while (i + k + 1 < size() - 1 && in(c.cons, s, i + k + 1) && in(c.joiner, s, i + k + 2)) k += 2;
      std::u16string sign(at(s, i));
      Index d = 0;
      if (is(s, i, kSignE) && is(s, i + k + 2, kSignAa)) {
        sign = std::u16string(1, kSignO);
        d = 1;
      } else if (is(s, i, kSignE) && is(s, i + k + 2, kAuLength)) {
        sign = std::u16string(1, kSignAu);
        d = 1;
      }
      s = join(run(s, 0, i - 1), run(s, i + 1, i + k + 1), sign, run(s, i + k + 2 + d, size()));
      i = i + k + 1;
    }
    if (i < size() - 1 && diacritic(i) && in(c.post, s, i + 1)) std::swap(s[i], s[i + 1]);
    ++i;
  }
  return s;
}

}  // namespace reference

// --- Reordering ------------------------------------------------------------

class ReorderIdentityTest : public EncodingTest {
 protected:
  // Binds to whatever lists the model holds at the call; a read installs new objects, so this is
  // taken after each load.
  reference::Classes classes() const {
    const ConverterEncodingModel& m = processor.converterModel;
    return {*m.cons, *m.pre, *m.post, *m.extra, *m.joiner};
  }

  // Every one-character item of the loaded classes, the characters the
  // passes name themselves, and a few that take part in nothing.
  std::u16string alphabet() const {
    std::set<char16_t> units{u'\u09B0', u'\u09CD', u'\u200C', u'\u200D', u'\u09C7', u'\u09BE', u'\u09D7',
                             u'\u0982', u'\u0983', u'\u0981', u' ', u'\n', u'a', u'\u0995'};
    const ConverterEncodingModel& m = processor.converterModel;
    for (const auto* list : {m.cons.get(), m.pre.get(), m.post.get(), m.extra.get(), m.joiner.get()})
      for (const std::u16string& item : list->items())
        if (item.size() == 1) units.insert(item[0]);
    return std::u16string(units.begin(), units.end());
  }

  // Random texts: many short ones over the whole alphabet, and long ones
  // over a few characters that move, where long groups and chains of signs
  // build up.
  void expectBothPassesAsTheReference() {
    const std::u16string all = alphabet();
    const std::u16string movers = u"\u0995\u09B0\u09CD\u09BF\u09C7\u09BE\u09D7\u0981";
    std::mt19937 random(20261213);
    const auto text = [&](const std::u16string& from, std::size_t length) {
      std::u16string t;
      for (std::size_t i = 0; i < length; ++i) t += from[random() % from.size()];
      return t;
    };
    std::vector<std::u16string> texts;
    // 40 000 short texts of 1 to 12 units and 40 of 3000 units, half over the whole alphabet and
    // half over the movers.
    for (int i = 0; i < 20000; ++i) texts.push_back(text(all, 1 + random() % 12));
    for (int i = 0; i < 20000; ++i) texts.push_back(text(movers, 1 + random() % 12));
    for (int i = 0; i < 20; ++i) texts.push_back(text(all, 3000));
    for (int i = 0; i < 20; ++i) texts.push_back(text(movers, 3000));
    const reference::Classes c = classes();
    for (const std::u16string& t : texts) {
      ASSERT_EQ(processor.toVisualOrder(t), reference::toVisualOrder(c, t)) << "visual, text of size " << t.size();
      ASSERT_EQ(processor.toLogicalOrder(t), reference::toLogicalOrder(c, t)) << "logical, text of size " << t.size();
    }
  }
};

TEST_F(ReorderIdentityTest, TestClassesGiveTheReferenceResults) {
  for (const char* name : {"reorder-legacy.enc", "reorder-unicode.enc"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(processor.readConverterEncoding(globals, install(name), false));
    expectBothPassesAsTheReference();
  }
}

TEST_F(ReorderIdentityTest, ShippedClassesGiveTheReferenceResults) {
  const std::filesystem::path shipped = std::filesystem::path(SULIP_SOURCE_DIR) / "data" / "encodings";
  for (const char* name : {"Sulip.enc", "Sulip-to-Unicode.enc", "ANSI.enc", "ANSI-to-Unicode.enc"}) {
    SCOPED_TRACE(name);
    std::filesystem::copy_file(shipped / name, encodingsFolder() / name);
    ASSERT_TRUE(processor.readConverterEncoding(globals, (encodingsFolder() / name).u16string(), false));
    expectBothPassesAsTheReference();
  }
}

// --- Replacement -------------------------------------------------------------

// Every match as PCRE2 finds it when it checks the subject on every call
// (compiled for invalid subjects, as the replacement always did), each
// wrapped in "<" and ">".
std::u16string markedByPcre(std::u16string_view pattern, std::u16string_view subject) {
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_compile_context_16* context = pcre2_compile_context_create_16(nullptr);
  // The ANY newline convention makes $, (?m)^ and . treat every Unicode line end, \r among them,
  // as a line end, so Regex is held to the same convention.
  pcre2_set_newline_16(context, PCRE2_NEWLINE_ANY);
  pcre2_code_16* code = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.data()), pattern.size(),
                                         PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &errorOffset, context);
  pcre2_compile_context_free_16(context);
  EXPECT_NE(code, nullptr);
  pcre2_match_data_16* data = pcre2_match_data_create_from_pattern_16(code, nullptr);
  std::u16string out;
  PCRE2_SIZE copied = 0;
  PCRE2_SIZE offset = 0;
  // PCRE2_NOTEMPTY keeps every match at least one unit long, so offset always advances, and a
  // pattern such as $ that only matches empty text marks nothing. Each search starts where the
  // last match ended: \Ga on aab gives <a><a>b. Any negative result ends the loop.
  while (offset <= subject.size()) {
    const int rc = pcre2_match_16(code, reinterpret_cast<PCRE2_SPTR16>(subject.data()), subject.size(), offset,
                                  PCRE2_NOTEMPTY, data, nullptr);
    if (rc < 0) break;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data);
    out.append(subject.substr(copied, ovector[0] - copied));
    out += u'<';
    out.append(subject.substr(ovector[0], ovector[1] - ovector[0]));
    out += u'>';
    copied = offset = ovector[1];
  }
  out.append(subject.substr(copied));
  pcre2_match_data_free_16(data);
  pcre2_code_free_16(code);
  return out;
}

TEST(RegexIdentity, EveryMatchAsPcreFindsItCheckingEachCall) {
  const std::u16string patterns[] = {
      u"\u0995",       u"\u0995\u09CD\u09B7", u"[\u09BF\u09C7]", u"^[\u09BF\u09C7]", u"a$",     u"$",
      u"\\b\u0995",    u"(?<=\u09CD)\u09B0",  u"(?<!a)b",        u"a|\u0995\u09BE",  u"\\Aa",   u"a\\z",
      u"\\s+",         u"[^a]",               u".",              u"(a)(b)?",         u"\\Ga",   u"\\p{Bengali}+",
      u"\\R",          u"\u09C7\u09BE",       u"(?m)^a",         u"ab|b",
  };
  const std::u16string alphabet = u"ab \n\r\u0995\u09B0\u09CD\u09B7\u09BF\u09C7\u09BE";
  std::mt19937 random(7);
  for (const std::u16string& pattern : patterns) {
    const Regex regex(pattern);
    for (int i = 0; i < 400; ++i) {
      std::u16string subject;
      const std::size_t length = i < 390 ? random() % 20 : 4000;
      for (std::size_t j = 0; j < length; ++j) subject += alphabet[random() % alphabet.size()];
      // Some with unpaired surrogates, which take the path that checks on
      // every call; the rest are valid and are checked once.
      if (i % 5 == 0 && !subject.empty()) subject[random() % subject.size()] = i % 10 == 0 ? 0xD800 : 0xDC05;
      // "<$0>" wraps each match as markedByPcre does, so equal results mean the same matches at
      // the same places.
      ASSERT_EQ(regex.replace(subject, u"<$0>"), markedByPcre(pattern, subject))
          << "pattern " << std::string(pattern.begin(), pattern.end()).size() << " chars, subject size "
          << subject.size();
    }
  }
}

}  // namespace
}  // namespace sulip
