// The transliteration entry, its rule primitive and character tests, and the
// driver that walks the word and hands each byte to a rule.

#include "phonetic/PhoneticEngine.h"

namespace sulip {
namespace {

char asciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Sets input, the shared state that the rules read along with ruleOutput and position.
// transliterateAfter and wholeStepsFront overwrite the same state, so these calls must not run
// inside one another.
std::string PhoneticEngine::transliterate(const std::string& word) {
  input = normalizeCase(word);
  return applyRules();
}

// Texts are kept apart by numpadDecimal, because a period is a decimal point only when it is set.
// The same word can therefore have two texts.
const std::string& PhoneticEngine::transliterateWord(const std::string& word) {
  // Enough for the words of a long text; past it the texts start afresh.
  constexpr std::size_t kMostKept = 4096;
  auto& kept = keptTransliterations[numpadDecimal ? 1 : 0];
  if (const auto found = kept.find(word); found != kept.end()) return found->second;
  std::string text = transliterate(word);
  // Emptied whole at kMostKept entries, before the insert. A reference returned earlier lasts
  // until a later call clears the map.
  if (kept.size() >= kMostKept) kept.clear();
  return kept.emplace(word, std::move(text)).first->second;
}

// Only the twelve capitals listed are folded. For example, "KOr" becomes "kOr", while A, I, U, O,
// R, T and the others keep their case for the driver.
std::string PhoneticEngine::normalizeCase(std::string_view word) {
  std::string result(word);
  for (char& c : result) {
    switch (c) {
      // The rules tell these capitals from their small letters only as far
      // as they matter; the others are folded so that a typed K is a k.
      case 'B': case 'C': case 'E': case 'F': case 'K': case 'L':
      case 'M': case 'P': case 'Q': case 'V': case 'W': case 'X':
        c = asciiLower(c);
        break;
      default:
        break;
    }
  }
  return result;
}

std::string PhoneticEngine::transliterateAfter(std::string_view before, const std::string& word) {
  // The rules run over before and word together, so rules that look back see the bytes of before.
  // Output starts at word's first byte, since position is 1-based: with before "k" and word "a",
  // position starts at 2 and the a follows a consonant letter.
  input = normalizeCase(std::string(before) + word);
  return applyRulesFrom(static_cast<std::int32_t>(before.size()) + 1);
}

// Runs the rules over word and records, before each step that starts on a byte other than a UTF-8
// continuation byte (10xxxxxx), how many bytes of word and of output lie behind. It stops once
// more than longest bytes of word are consumed or the input ends. An empty word takes no step and
// leaves front as constructed.
PhoneticEngine::RuleFront PhoneticEngine::wholeStepsFront(std::string_view before, const std::string& word,
                                                          std::size_t longest) {
  input = normalizeCase(std::string(before) + word);
  ruleOutput.clear();
  inputLength = static_cast<std::int32_t>(input.size());
  const auto first = static_cast<std::int32_t>(before.size()) + 1;
  position = first;
  RuleFront front;
  while (position <= inputLength) {
    const auto at = static_cast<std::size_t>(position - first);
    if (at > longest) break;
    if ((static_cast<unsigned char>(input[static_cast<std::size_t>(position) - 1]) & 0xC0) != 0x80) {
      front = {at, ruleOutput.size()};
    }
    applyDriverRule();
  }
  return front;
}

std::string PhoneticEngine::applyRulesFrom(std::int32_t first) {
  ruleOutput.clear();
  inputLength = static_cast<std::int32_t>(input.size());
  // first is 1-based, so 1 starts at the first byte of input.
  position = first;
  // The test follows the step: the empty word takes one step, which copies
  // nothing and moves past the end.
  do {
    applyDriverRule();
  } while (position <= inputLength);
  return ruleOutput;
}

// Compares pattern at the 1-based position. A match appends output and moves past the whole
// pattern; no match, or a position outside the input, changes nothing.
bool PhoneticEngine::tryRule(std::string_view pattern, std::string_view output) {
  if (position < 1 || static_cast<std::size_t>(position) > input.size()) return false;
  const std::string_view rest = std::string_view(input).substr(static_cast<std::size_t>(position) - 1);
  if (!rest.starts_with(pattern)) return false;
  ruleOutput += output;
  position += static_cast<std::int32_t>(pattern.size());
  return true;
}

// Only a single byte counts, folded to lower case, so "A" counts; y and w do not.
bool PhoneticEngine::isVowelLetter(std::string_view text) {
  if (text.size() != 1) return false;
  const char c = asciiLower(text[0]);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool PhoneticEngine::isDigitChar(std::string_view text) {
  return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// Lowered on its copy. Any text longer or shorter than one byte is never a consonant. The list is
// every Latin letter but a, e, i, o and u.
bool PhoneticEngine::isConsonantLetter(std::string text) {
  for (char& c : text) c = asciiLower(c);
  static constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxyz";
  return text.size() == 1 && kConsonants.find(text[0]) != std::string_view::npos;
}

// True at the first byte and after any byte that is no ASCII letter or digit, such as a space, a
// backtick or a UTF-8 byte.
bool PhoneticEngine::atWordStart() const {
  const std::string_view previous = previousByte();
  return previous.empty() || !isAsciiLetterOrDigit(previous[0]);
}

void PhoneticEngine::appendAndStep(std::string_view text) {
  ruleOutput += text;
  ++position;
}

void PhoneticEngine::appendAndSkip(std::string_view text, std::int32_t n) {
  ruleOutput += text;
  position += n;
}

// Joins the rule's first letterCount entries of letters, by index.
std::string PhoneticEngine::ruleText(const TransliterationRule& rule) const {
  std::string text;
  for (std::size_t i = 0; i < rule.letterCount; ++i) text += letters[rule.letters[i]];
  return text;
}

std::string PhoneticEngine::join(std::initializer_list<std::uint8_t> letterIndices) const {
  std::string text;
  for (std::uint8_t index : letterIndices) text += letters[index];
  return text;
}

// The first rule that matches wins. A pattern listed after a shorter pattern it begins with can
// never match.
bool PhoneticEngine::runRules(RuleList rules) {
  for (const TransliterationRule& rule : rules) {
    if (tryRule(rule.pattern, ruleText(rule))) return true;
  }
  return false;
}

// 1-based. Zero, negatives and indexes past the end give an empty view.
std::string_view PhoneticEngine::byteAt(std::int64_t index) const {
  if (index < 1 || static_cast<std::uint64_t>(index) > input.size()) return {};
  return std::string_view(input).substr(static_cast<std::size_t>(index) - 1, 1);
}

bool PhoneticEngine::afterConsonantLetter() const {
  return isConsonantLetter(std::string(previousByte()));
}

// Compares the byte two before position with the r. For "krZ" the k is a consonant letter, so this
// is false and Z gives plain hasanta ya; for "arZ" the a is not, so the ZWJ form is used.
bool PhoneticEngine::afterStandaloneR() const {
  if (previousByte() != "r") return false;
  const std::string_view beforeR = byteAt(std::int64_t{position} - 2);
  return beforeR.empty() || !isConsonantLetter(std::string(beforeR)) || beforeR == "r" ||
         beforeR == "y" || beforeR == "w" || beforeR == "x";
}

// A backtick right after the vowel forces the sign and is consumed with it. Otherwise the sign
// follows a consonant letter ("ki") and the independent letter stands anywhere else ("i").
void PhoneticEngine::applyVowelRule(std::uint8_t sign, std::uint8_t independent) {
  if (nextByte() == "`") {
    appendAndSkip(letters[sign], 2);
  } else if (afterConsonantLetter()) {
    appendAndStep(letters[sign]);
  } else {
    appendAndStep(letters[independent]);
  }
}

// Every case decided in this function moves position on by one or two bytes; letters with more
// rules go to their handlers.
void PhoneticEngine::applyDriverRule() {
  using namespace letter;
  const std::string_view current = byteAt(position);
  // Past the end, one empty step moves position beyond inputLength so the calling loop ends.
  if (current.empty()) {
    appendAndStep({});
    return;
  }
  const char byte = current[0];
  const std::string_view next = nextByte();
  switch (byte) {
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
      // Digits take consecutive entries from kDigitZero: '7' is kDigitZero + 7.
      appendAndStep(letters[kDigitZero + (byte - '0')]);
      break;

    case 'a':
    case 'A':
      // "aZ" is the a-phala vowel in every context; the conjunct form after
      // a consonant is typed with Z before the vowel (kZa).
      if (next == "Z") {
        appendAndSkip(join({kA, kHasanta, kYa, kAaSign}), 2);
      } else if (next == "`") {
        appendAndSkip(letters[kAaSign], 2);
      } else if (afterConsonantLetter()) {
        appendAndStep(letters[kAaSign]);
      } else {
        appendAndStep(letters[kAa]);
      }
      break;
    case 'i': applyVowelRule(kISign, kI); break;
    case 'I': applyVowelRule(kIiSign, kIi); break;
    case 'u': applyVowelRule(kUSign, kU); break;
    case 'U': applyVowelRule(kUuSign, kUu); break;
    case 'e':
      if (next == "e") {
        // "ee" is the long ii: the sign after a consonant letter, the letter elsewhere, both bytes
        // consumed.
        appendAndSkip(letters[afterConsonantLetter() ? kIiSign : kIi], 2);
      } else if (next == "`") {
        appendAndSkip(letters[kESign], 2);
      } else if (afterConsonantLetter()) {
        appendAndStep(letters[kESign]);
      } else {
        appendAndStep(letters[kE]);
      }
      break;

    case 'z': appendAndStep(letters[kYa]); break;
    case 'Z':
      appendAndStep(afterStandaloneR() ? join({kZwj, kHasanta, kYa}) : join({kHasanta, kYa}));
      break;
    case 'y':
      // At a word start or after a vowel, y is the letter kYya. After a consonant letter it joins
      // as Z does.
      if (!afterConsonantLetter()) {
        appendAndStep(letters[kYya]);
      } else {
        appendAndStep(afterStandaloneR() ? join({kZwj, kHasanta, kYa}) : join({kHasanta, kYa}));
      }
      break;
    case 'Y': appendAndStep(letters[kYya]); break;
    case 'w':
      if (atWordStart()) {
        // At a word start, kYya follows kO when the next byte is a vowel letter.
        appendAndStep(isVowelLetter(next) ? join({kO, kYya}) : letters[kO]);
      } else if (afterConsonantLetter()) {
        appendAndStep(join({kHasanta, kBa}));
      } else {
        appendAndStep(letters[kO]);
      }
      break;
    case 'q': appendAndStep(letters[kKa]); break;
    case 'x':
      // At a word start the kKa hasanta kSa cluster gets kE before it.
      appendAndStep(atWordStart() ? join({kE, kKa, kHasanta, kSa}) : join({kKa, kHasanta, kSa}));
      break;

    case '.':
      // A period typed on the numeric keypad is a decimal point, whatever
      // follows it.
      if (numpadDecimal) {
        appendAndStep(".");
      } else {
        handleDot();
      }
      break;
    case ':':
      // A doubled colon is the visarga, while a single colon stays as typed.
      if (next == ":") {
        appendAndSkip(letters[kVisarga], 2);
      } else {
        appendAndStep(":");
      }
      break;
    case '^':
      if (next == "`") {
        // A caret followed by a backtick stays a literal caret, consuming both bytes.
        appendAndSkip("^", 2);
      } else {
        appendAndStep(letters[kCandrabindu]);
      }
      break;
    case ',':
      if (next == ",") {
        // A doubled comma gives hasanta with a ZWNJ after it; a single comma stays.
        appendAndSkip(join({kHasanta, kZwnj}), 2);
      } else {
        appendAndStep(",");
      }
      break;
    case '$': appendAndStep(letters[kTaka]); break;
    // A backtick that no rule took only separates: it is dropped, and being
    // no letter it puts what follows at a word start.
    case '`': appendAndStep({}); break;

    case 'o': handleO(); break;
    case 'O': handleCapitalO(); break;
    case 'k': handleK(); break;
    case 'g': case 'G': handleG(); break;
    case 'n': case 'N': handleN(); break;
    case 'c': handleC(); break;
    case 'j': case 'J': handleJ(); break;
    case 't': case 'T': handleT(); break;
    case 'd': case 'D': handleD(); break;
    case 'p': case 'f': handlePF(); break;
    case 'b': case 'v': handleBV(); break;
    case 'm': handleM(); break;
    case 'r': case 'R': handleR(); break;
    case 'l': handleL(); break;
    case 's': case 'S': handleS(); break;
    case 'h': case 'H': handleH(); break;

    default:
      // Any other byte, each byte of UTF-8 text included, is copied as it is.
      appendAndStep(current);
      break;
  }
}

}  // namespace sulip
