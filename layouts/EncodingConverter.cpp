// The encoding converter: the members of EncodingProcessor that convert text
// between Unicode and the legacy encoding loaded for the converter.
//
// A legacy font stores text in visual order (a vowel sign drawn left of its
// consonant comes first, the reph comes after its cluster) while Unicode
// stores it in logical order, so each direction is a character map plus a
// reordering driven by the encoding's five character lists. Positions count
// UTF-16 code units; a position outside the text is the empty text, which is
// in no list.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "layouts/EncodingProcessor.h"

namespace sulip {

namespace {

constexpr char16_t kRa = u'\u09B0';
constexpr char16_t kHasanta = u'\u09CD';
constexpr char16_t kZwnj = u'\u200C';
constexpr char16_t kSignE = u'\u09C7';
constexpr char16_t kSignAa = u'\u09BE';
constexpr char16_t kAuLength = u'\u09D7';
constexpr char16_t kSignO = u'\u09CB';
constexpr char16_t kSignAu = u'\u09CC';

using Index = std::ptrdiff_t;

// The working text of a reordering pass. A pass walks from left to right and
// edits only a few characters around its position, so the text is held as a
// gap buffer: the part before the gap in order, the rest reversed. Reading
// any position costs the same; an edit near the gap costs its own size and
// never the length of the text, which keeps a whole pass linear.
class WorkingText {
 public:
  explicit WorkingText(std::u16string_view text) : after_(text.rbegin(), text.rend()) {}

  Index size() const { return static_cast<Index>(before_.size() + after_.size()); }

  // Position i, 0 <= i < size().
  const char16_t& unit(Index i) const {
    const auto split = static_cast<Index>(before_.size());
    return i < split ? before_[static_cast<std::size_t>(i)]
                     : after_[after_.size() - 1 - static_cast<std::size_t>(i - split)];
  }
  char16_t& unit(Index i) { return const_cast<char16_t&>(std::as_const(*this).unit(i)); }

  // Moves the gap to position i; the passes only ever move it forward.
  void moveGapTo(Index i) {
    while (static_cast<Index>(before_.size()) < i && !after_.empty()) {
      before_.push_back(after_.back());
      after_.pop_back();
    }
    while (static_cast<Index>(before_.size()) > i) {
      after_.push_back(before_.back());
      before_.pop_back();
    }
  }

  // std::rotate over positions [first, last): `middle` becomes first.
  void rotate(Index first, Index middle, Index last) {
    scratch_.clear();
    for (Index j = middle; j < last; ++j) scratch_.push_back(unit(j));
    for (Index j = first; j < middle; ++j) scratch_.push_back(unit(j));
    for (Index j = first; j < last; ++j) unit(j) = scratch_[static_cast<std::size_t>(j - first)];
  }

  // Removes position i, which must lie at or after the gap; costs the
  // distance from the gap.
  void eraseAfterGap(Index i) {
    const auto fromGap = static_cast<std::size_t>(i - static_cast<Index>(before_.size()));
    after_.erase(after_.begin() + static_cast<std::ptrdiff_t>(after_.size() - 1 - fromGap));
  }

  std::u16string text() && {
    before_.append(after_.rbegin(), after_.rend());
    return std::move(before_);
  }

 private:
  std::u16string before_;
  std::u16string after_;  // reversed
  std::u16string scratch_;
};

// s[i] as a one-character text, or the empty text outside s.
std::u16string_view at(const WorkingText& s, Index i) {
  if (i < 0 || i >= s.size()) return {};
  return std::u16string_view(&s.unit(i), 1);
}

bool is(const WorkingText& s, Index i, char16_t c) { return i >= 0 && i < s.size() && s.unit(i) == c; }

bool in(const SortedTextList& list, const WorkingText& s, Index i) {
  const std::u16string_view c = at(s, i);
  return !c.empty() && list.contains(c);
}

}  // namespace

bool EncodingProcessor::isDiacriticSign(std::u16string_view text) {
  return text == u"\u0982" || text == u"\u0983" || text == u"\u0981";
}

bool EncodingProcessor::isBlank(std::u16string_view text) {
  return text == u" " || text == u"\t" || text == u"\n" || text == u"\r";
}

bool EncodingProcessor::vowelSignAt(std::u16string_view c, std::size_t length) const {
  if (c.empty()) return false;
  return (length >= 2 && converterModel.pre->contains(c)) || converterModel.post->contains(c);
}

std::u16string EncodingProcessor::toVisualOrder(std::u16string_view text) const {
  const SortedTextList& cons = *converterModel.cons;
  const SortedTextList& pre = *converterModel.pre;
  const SortedTextList& extra = *converterModel.extra;
  const SortedTextList& joiner = *converterModel.joiner;

  WorkingText s(text);
  const auto size = [&] { return s.size(); };
  Index last = 0;
  Index i = 0;
  while (i < size()) {
    s.moveGapTo(i);
    // A pre-base sign goes in front of its group; then the character that
    // ended up at i is tried too. Two pre-base signs in a row would swap
    // back and forth for ever, so a sign never moves back across the lone
    // sign just moved here. (A retry's group is always one character: the
    // move set `last` past it.)
    Index movedSignAt = -1;
    while (size() >= 2 && i >= 1 && in(pre, s, i)) {
      Index g = i - 1;
      while (g > last && g >= 2 && in(joiner, s, g - 1)) g -= 2;
      if (g == movedSignAt) break;
      // s[0..g - 1] + s[i] + s[g..i - 1] + s[i + 1..]
      s.rotate(g, i, i + 1);
      last = i + 1;
      movedSignAt = g;
    }

    // The reph ("র" and a joiner) goes after its group, behind a pre-base
    // sign that follows the group.
    const bool rephStart = i >= 1 && i < size() - 1 && in(joiner, s, i) && in(extra, s, i - 1) &&
                           !in(joiner, s, i >= 2 ? i - 2 : 0);
    if (rephStart) {
      Index k = 0;
      while (in(cons, s, i + k + 1) && in(joiner, s, i + k + 2)) k += 2;
      const Index t = in(cons, s, i + k + 1) && in(pre, s, i + k + 2) ? 1 : 0;
      // s[0..i - 2] + s[i + k + 2..i + k + 1 + t] + s[i + 1..i + k + 1] + s[i - 1] + s[i] +
      // s[i + k + 2 + t..]: first the reph behind the group and the sign,
      // then the sign in front of the group.
      // The group may run to the end of the text, which cuts it.
      s.rotate(i - 1, i + 1, std::min(i + k + 2 + t, size()));
      if (t == 1) s.rotate(i - 1, i + k, i + k + 1);
      i = i + k + t + 2;
      last = i;
      continue;
    }
    ++i;
  }
  return std::move(s).text();
}

std::u16string EncodingProcessor::toLogicalOrder(std::u16string_view text) const {
  const SortedTextList& cons = *converterModel.cons;
  const SortedTextList& pre = *converterModel.pre;
  const SortedTextList& post = *converterModel.post;
  const SortedTextList& joiner = *converterModel.joiner;

  WorkingText s(text);
  const auto size = [&] { return s.size(); };
  const auto vowelSign = [&](Index i) { return vowelSignAt(at(s, i), static_cast<std::size_t>(s.size())); };
  const auto diacritic = [&](Index i) { return isDiacriticSign(at(s, i)); };

  // The start of the group before position i: conjunct pairs, and a vowel
  // sign right before i that takes its consonant along.
  const auto groupStart = [&](Index i) {
    Index p = i - 1;
    Index n = 1;
    for (;;) {
      Index d = 0;
      if (p >= 1 && in(cons, s, p) && in(joiner, s, p - 1)) d = 2;
      else if (n == 1 && vowelSign(p)) d = 1;
      else break;
      if (i - (n + d) < 0) break;
      n += d;
      p = i - n;
    }
    return p;
  };

  // Pass 1: the reph to the front of its group.
  for (Index i = 0; i < size();) {
    s.moveGapTo(i);
    if (i >= 1 && i < size() - 1 && is(s, i, kRa) && in(joiner, s, i + 1) && !in(joiner, s, i - 1)) {
      // s[0..p - 1] + s[i] + s[i + 1] + s[p..i - 1] + s[i + 2..]
      s.rotate(groupStart(i), i, i + 2);
      i += 2;
    } else {
      ++i;
    }
  }

  // Pass 2: signs to their logical places.
  for (Index i = 0; i < size();) {
    s.moveGapTo(i);
    // Two joiners to the front of the group.
    if (i >= 1 && i < size() - 1 && in(joiner, s, i) && in(joiner, s, i + 1) && !in(joiner, s, i - 1) &&
        in(joiner, s, i + 2)) {
      s.rotate(groupStart(i), i, i + 2);
      i += 2;
      continue;
    }
    // A phala written after a sign: the sign goes behind the phala.
    if (i >= 1 && i < size() - 1 && is(s, i, kHasanta) && !is(s, i - 1, kZwnj) &&
        (vowelSign(i - 1) || diacritic(i - 1))) {
      // s[0..i - 2] + s[i] + s[i + 1] + s[i - 1] + s[i + 2..]
      s.rotate(i - 1, i, i + 2);
    }
    // A sign after the reph goes in front of it.
    if (i >= 1 && i < size() - 1 && is(s, i, kHasanta) && is(s, i - 1, kRa) &&
        !is(s, i >= 2 ? i - 2 : 0, kHasanta) && vowelSign(i + 1)) {
      // s[0..i - 2] + s[i + 1] + s[i - 1] + s[i] + s[i + 2..]
      s.rotate(i - 1, i + 1, i + 2);
    }
    // A pre-base sign goes behind its group, joining "ে" with a following
    // "া" or "ৗ" into "ো" or "ৌ".
    if (i < size() - 1 && in(pre, s, i) && !isBlank(at(s, i + 1))) {
      Index k = 0;
      while (i + k + 1 < size() - 1 && in(cons, s, i + k + 1) && in(joiner, s, i + k + 2)) k += 2;
      char16_t sign = s.unit(i);
      Index d = 0;
      if (is(s, i, kSignE) && is(s, i + k + 2, kSignAa)) {
        sign = kSignO;
        d = 1;
      } else if (is(s, i, kSignE) && is(s, i + k + 2, kAuLength)) {
        sign = kSignAu;
        d = 1;
      }
      // s[0..i - 1] + s[i + 1..i + k + 1] + sign + s[i + k + 2 + d..]
      // The group may run to the end of the text, which cuts it.
      if (d == 1) s.eraseAfterGap(i + k + 2);
      const Index end = std::min(i + k + 2, size());
      s.rotate(i, i + 1, end);
      s.unit(end - 1) = sign;
      i = i + k + 1;
    }
    // A diacritic written before its vowel sign goes after it.
    if (i < size() - 1 && diacritic(i) && in(post, s, i + 1)) std::swap(s.unit(i), s.unit(i + 1));
    ++i;
  }
  return std::move(s).text();
}

std::u16string EncodingProcessor::applyCharacterMap(std::u16string text, bool skipQuotes) const {
  const TStrMap& map = *converterModel.cMap;
  const std::size_t count = map.size();
  for (std::size_t index = 0; index < count; ++index) {
    const std::u16string& key = map.key(index);
    // Right quotes are left alone on the way into a legacy font.
    if (skipQuotes && (key == u"\u2019" || key == u"\u201D")) continue;
    if (index >= compiledKeys_.size()) compiledKeys_.resize(index + 1);
    CompiledKey& compiled = compiledKeys_[index];
    if (!compiled.regex || compiled.pattern != key) {
      compiled.regex.reset();
      compiled.regex.emplace(key);  // throws for an empty or invalid key
      compiled.pattern = key;
    }
    compiled.regex->replaceIn(text, map.value(index));
  }
  return text;
}

std::u16string EncodingProcessor::convertText(const EncodingGlobals& globals, std::u16string_view text) const {
  std::u16string s(text);
  if (!converterLoaded_) return s;
  if (globals.currentConverterEncoding.encoding != u"Unicode") {
    // A dependent vowel sign cannot start a text: drop one.
    static const Regex leadingSign(u"^[\u09BF\u09C0\u09C1\u09C2\u09C3\u09C7\u09C8\u09CB\u09CC]");
    static const Regex signO(u"\u09CB");
    static const Regex signAu(u"\u09CC");
    static const Regex rha(u"\u09A2\u09BC");
    static const Regex rra(u"\u09A1\u09BC");
    static const Regex yya(u"\u09AF\u09BC");
    s = leadingSign.replace(s, u"");
    // Legacy fonts draw o and au as "ে" around the consonant and a second
    // part after it.
    s = signO.replace(s, u"\u09C7\u09BE");
    s = signAu.replace(s, u"\u09C7\u09D7");
    // The nukta letters are single glyphs.
    s = rha.replace(s, u"\u09DD");
    s = rra.replace(s, u"\u09DC");
    s = yya.replace(s, u"\u09DF");
    s = toVisualOrder(s);
    s = applyCharacterMap(std::move(s), true);
  } else if (!globals.converterEncodingName.empty()) {
    s = applyCharacterMap(std::move(s), false);
    s = toLogicalOrder(s);
  }
  return s;
}

}  // namespace sulip
