// The transliterator's rule handlers, one per letter group. The lists
// without conditions are data (TransliterationRules); o, O, r, R and the
// period look at the bytes around the cursor and are written out here.

#include "phonetic/PhoneticEngine.h"

namespace sulip {

using namespace letter;

void PhoneticEngine::handleO() {
  // After a consonant the o is the inherent vowel and writes nothing; a
  // backtick asks for that sign form anywhere.
  if ((afterConsonantLetter() && !atWordStart()) || nextByte() == "`") {
    runRules(transliterationRules::oSign);
    return;
  }
  if (runRules(transliterationRules::oIndependent)) return;
  // A lone o after another vowel letter is the vowel o (ao, eo); at the
  // start of a syllable it is the inherent a.
  const std::string_view previous = previousByte();
  const bool afterOtherVowel = isVowelLetter(previous) && previous != "o";
  tryRule("o", letters[afterOtherVowel ? kO : kA]);
}

void PhoneticEngine::handleCapitalO() {
  if (runRules(transliterationRules::capitalOBacktick)) return;
  runRules(afterConsonantLetter() && !atWordStart() ? transliterationRules::capitalOSign
                                                    : transliterationRules::capitalOIndependent);
}

void PhoneticEngine::handleR() {
  const bool afterConsonant = afterConsonantLetter();

  // The vocalic r: a backtick after it asks for the sign in every context;
  // the backtick itself is left to the driver, which drops it.
  if (byteAt(std::int64_t{position} + 3) == "`" && tryRule("rri", letters[kVocalicRSign])) return;
  if (tryRule("rri", letters[afterConsonant ? kVocalicRSign : kVocalicR])) return;

  // The reph is only written once the byte after "rr" shows that a consonant
  // follows: before a vowel or a third r the two stay plain letters, so the
  // text of "karr" changes when the next key comes.
  const std::string_view afterPair = byteAt(std::int64_t{position} + 2);
  if (!afterConsonant && !afterPair.empty() && !isVowelLetter(afterPair) && afterPair != "r" &&
      tryRule("rr", join({kRa, kHasanta}))) {
    return;
  }
  if (tryRule("Rg", join({kRra, kHasanta, kGa}))) return;
  if (tryRule("Rh", letters[kRha])) return;

  // After a consonant the r is the ra-phala, except after another r and
  // after y, w, x and Z, whose own output already ends in a phala or a
  // conjunct. The comparison is exact: after R or Y it is a ra-phala.
  const std::string_view previous = previousByte();
  const bool raPhala = afterConsonant && previous != "r" && previous != "y" && previous != "w" &&
                       previous != "x" && previous != "Z";
  if (tryRule("r", raPhala ? join({kHasanta, kRa}) : letters[kRa])) return;
  tryRule("R", letters[kRra]);
}

void PhoneticEngine::handleDot() {
  if (tryRule("...", "...")) return;
  if (tryRule(".`", ".")) return;
  if (tryRule("..", join({kDari, kDari}))) return;
  // Only the byte after the period decides: 1.5 keeps its decimal point,
  // while a period that ends a word is a dari even after a digit.
  tryRule(".", isDigitChar(nextByte()) ? std::string_view(".") : std::string_view(letters[kDari]));
}

void PhoneticEngine::handleK() { runRules(transliterationRules::k); }
void PhoneticEngine::handleG() { runRules(transliterationRules::g); }
void PhoneticEngine::handleN() { runRules(transliterationRules::n); }
void PhoneticEngine::handleC() { runRules(transliterationRules::c); }
void PhoneticEngine::handleJ() { runRules(transliterationRules::j); }
void PhoneticEngine::handleT() { runRules(transliterationRules::t); }
void PhoneticEngine::handleD() { runRules(transliterationRules::d); }
void PhoneticEngine::handlePF() { runRules(transliterationRules::pf); }
void PhoneticEngine::handleBV() { runRules(transliterationRules::bv); }
void PhoneticEngine::handleM() { runRules(transliterationRules::m); }
void PhoneticEngine::handleL() { runRules(transliterationRules::l); }
void PhoneticEngine::handleH() { runRules(transliterationRules::h); }
void PhoneticEngine::handleS() { runRules(transliterationRules::s); }

}  // namespace sulip
