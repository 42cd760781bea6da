#pragma once
// The ordered rule lists of the transliterator.
//
// A rule is an ASCII pattern and an output named by indices into the engine's
// letter table (`PhoneticEngine::letters`), so that every Bangla text of the
// rules is made of the same 76 code points. A handler tries its list from the
// top and the first pattern that stands at the cursor wins; within a list no
// pattern follows a shorter one that is its prefix, so the longest applicable
// pattern always wins, and every list ends with the one-byte patterns of the
// letters it serves.
//
// Only the lists whose rules carry no condition live here; the rules for r, R
// and the period, and the last rule for o, depend on the bytes around the
// cursor and are written out in their handlers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace sulip {

struct TransliterationRule {
  static constexpr std::size_t kMaxLetters = 5;

  constexpr TransliterationRule(std::string_view rulePattern,
                                std::initializer_list<std::uint8_t> letterIndices)
      : pattern(rulePattern) {
    for (std::uint8_t index : letterIndices) letters[letterCount++] = index;
  }

  std::string_view pattern;
  std::array<std::uint8_t, kMaxLetters> letters{};
  std::uint8_t letterCount = 0;
};

using RuleList = std::span<const TransliterationRule>;

// Indices into the letter table of the entries that the handlers written out
// in code name.
namespace letter {
inline constexpr std::uint8_t kDigitZero = 0;
inline constexpr std::uint8_t kA = 10;
inline constexpr std::uint8_t kAa = 11;
inline constexpr std::uint8_t kAaSign = 12;
inline constexpr std::uint8_t kI = 13;
inline constexpr std::uint8_t kIi = 14;
inline constexpr std::uint8_t kIiSign = 15;
inline constexpr std::uint8_t kISign = 16;
inline constexpr std::uint8_t kU = 17;
inline constexpr std::uint8_t kUSign = 18;
inline constexpr std::uint8_t kUu = 19;
inline constexpr std::uint8_t kUuSign = 20;
inline constexpr std::uint8_t kVocalicR = 21;
inline constexpr std::uint8_t kVocalicRSign = 22;
inline constexpr std::uint8_t kE = 23;
inline constexpr std::uint8_t kESign = 24;
inline constexpr std::uint8_t kO = 25;
inline constexpr std::uint8_t kBa = 32;
inline constexpr std::uint8_t kVisarga = 34;
inline constexpr std::uint8_t kCandrabindu = 37;
inline constexpr std::uint8_t kGa = 42;
inline constexpr std::uint8_t kKa = 47;
inline constexpr std::uint8_t kRa = 57;
inline constexpr std::uint8_t kRra = 58;
inline constexpr std::uint8_t kRha = 59;
inline constexpr std::uint8_t kSa = 60;
inline constexpr std::uint8_t kYya = 67;
inline constexpr std::uint8_t kYa = 68;
inline constexpr std::uint8_t kDari = 70;
inline constexpr std::uint8_t kHasanta = 71;
inline constexpr std::uint8_t kTaka = 72;
inline constexpr std::uint8_t kZwj = 73;
inline constexpr std::uint8_t kZwnj = 74;
}  // namespace letter

namespace transliterationRules {

// o after a consonant letter or before a backtick: vowel signs.
extern const RuleList oSign;
// o elsewhere, except its one-letter rule (ও after a vowel letter, else অ).
extern const RuleList oIndependent;
// O followed by a backtick: the sign in every context.
extern const RuleList capitalOBacktick;
extern const RuleList capitalOSign;
extern const RuleList capitalOIndependent;

extern const RuleList k;
extern const RuleList g;
extern const RuleList n;
extern const RuleList c;
extern const RuleList j;
extern const RuleList t;
extern const RuleList d;
extern const RuleList pf;
extern const RuleList bv;
extern const RuleList m;
extern const RuleList l;
extern const RuleList h;
extern const RuleList s;

}  // namespace transliterationRules
}  // namespace sulip
