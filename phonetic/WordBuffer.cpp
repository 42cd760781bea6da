// The word being typed: appending key texts, the separators that commit it,
// Backspace, fixed texts typed as words of their own, and the reset.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/base/KeySender.h"
#include "dictionaries/UserCandidates.h"
#include "phonetic/DifferenceTyping.h"
#include "phonetic/PhoneticEngine.h"
#include "toolkit/Application.h"

namespace sulip {

std::string lastSeparator;

namespace {

// A run of letters without a break (a pasted address, a key held down)
// would cost every key a transliteration and a retyping of all of it. The
// rules read only a few bytes around the cursor (their longest pattern is
// five bytes, and they look back two), so the front of a long word stops
// changing as keys are added at its end: past kLongestLiveWord bytes, the
// front is set aside with the text typed for it, and each key works on
// the rest alone. Both bounds lie far above the 17 bytes a search reads, so
// a search sees such a word as too long either way.
constexpr std::size_t kLongestLiveWord = 128;        // bytes
constexpr std::size_t kLiveWordAfterSettling = 64;   // bytes kept live, at least
// The settled bytes the rules may look back at from the live part.
constexpr std::size_t kRulesLookBack = 8;

// The byte length of the last UTF-8 character of a non-empty text: the word
// holds ASCII and the three-byte zero-width non-joiner, which Backspace must
// drop whole so that no broken sequence is ever typed.
std::size_t lastCharacterLength(const std::string& text) {
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return text.size() - start;
}

}  // namespace

std::string SettledWordFront::latinTail(std::size_t count) const {
  std::string tail;
  for (auto part = parts_.rbegin(); part != parts_.rend() && tail.size() < count; ++part) {
    tail.insert(0, part->latin);
  }
  return tail.size() > count ? tail.substr(tail.size() - count) : tail;
}

void SettledWordFront::push(Part part) {
  latinBytes_ += part.latin.size();
  parts_.push_back(std::move(part));
}

SettledWordFront::Part SettledWordFront::pop() {
  Part part = std::move(parts_.back());
  parts_.pop_back();
  latinBytes_ -= part.latin.size();
  return part;
}

void SettledWordFront::clear() {
  parts_.clear();
  latinBytes_ = 0;
}

bool PhoneticEngine::suggestionsActive() const {
  return *context.env == 0 && *context.sulipPhoneticSuggestions && *context.unicodeOutput;
}

bool PhoneticEngine::findSeparator(const std::string& word, const std::string& set) {
  for (const char byte : word) {
    if (!set.empty() && set.find(byte) != std::string::npos) {
      lastSeparator.assign(1, byte);
      return true;
    }
  }
  lastSeparator.clear();
  return false;
}

bool PhoneticEngine::hasSelectedText() const {
  return selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < candidates.size() &&
         !candidates[static_cast<std::size_t>(selectedRow)].empty();
}

bool PhoneticEngine::commitSelection(const std::string& typedWord) {
  const bool edited = sendOutput();
  // An automatic pick is typed but never learnt: the user did not choose it.
  // Nor is a row left by the search of an earlier word.
  if (autoPicked || rowsStale || !hasSelectedText()) return edited;
  UserCandidates& store = *context.userCandidates;
  // The row index is the learning flag: row 0 only updates a pair learnt
  // before, any other row learns the pair. Committing row 0 of a word never
  // learnt changes nothing, and most words are typed so: rewriting the file
  // for each of them would cost the Space key a file write inside the hook.
  // A word learnt as itself (its Latin row chosen once) is a key all the
  // same, and its row 0 is learnt.
  if (selectedRow == 0 && !store.pairs().contains(typedWord)) return edited;
  store.learn(selectedRow, typedWord, candidates[static_cast<std::size_t>(selectedRow)]);
  saveLearnedWordsAfterTheKey();
  return edited;
}

void PhoneticEngine::saveLearnedWordsAfterTheKey() {
  // The keyboard hook must answer quickly or the system removes it, and a
  // save may wait on the disk or on another program holding the file: it
  // runs from the GUI thread's queue after the key, as the searches do.
  // One save covers every word learnt while it waits.
  if (!toolkit::Application::exists()) {
    context.userCandidates->save();
    return;
  }
  if (learnedWordsSavePosted) return;
  learnedWordsSavePosted = true;
  toolkit::Application::current().post([this] {
    learnedWordsSavePosted = false;
    context.userCandidates->save();
  });
}

void PhoneticEngine::appendKey(const std::string& text) {
  const std::string typedWord = latinWord;
  latinWord += text;
  if (!findSeparator(latinWord, std::string(separators))) {
    updateWord();
    return;
  }
  if (suggestionsActive() && hasSelectedText()) commitSelection(typedWord);
  resetSession();
  // Every separator transliterates to itself; it stands as a word of its own.
  output = transliterate(lastSeparator);
  sendOutput();
  resetSession();
}

std::string PhoneticEngine::transliterateLiveWord() {
  if (settledFront.empty()) return transliterateWord(latinWord);
  return transliterateAfter(settledFront.latinTail(kRulesLookBack), latinWord);
}

void PhoneticEngine::settleFrontOfLongWord() {
  const RuleFront front = wholeStepsFront(settledFront.latinTail(kRulesLookBack), latinWord,
                                          latinWord.size() - kLiveWordAfterSettling);
  // Only text that stands in the application for that front is set aside:
  // `sentText` is what was typed, and the rules' text is what it must be.
  if (front.latinBytes == 0 || sentText.compare(0, front.textBytes, ruleOutput, 0, front.textBytes) != 0) return;
  settledFront.push({latinWord.substr(0, front.latinBytes), sentText.substr(0, front.textBytes)});
  latinWord.erase(0, front.latinBytes);
  for (std::string* text : {&sentText, &output, &wordBangla}) {
    text->erase(0, std::min(front.textBytes, text->size()));
  }
}

void PhoneticEngine::takeBackSettledPart() {
  const SettledWordFront::Part part = settledFront.pop();
  latinWord.insert(0, part.latin);
  for (std::string* text : {&sentText, &output, &wordBangla}) text->insert(0, part.text);
}

void PhoneticEngine::updateWord() {
  wordBangla = transliterateLiveWord();
  output = wordBangla;
  sendOutput();
  if (latinWord.size() > kLongestLiveWord) settleFrontOfLongWord();
  if (suggestionsActive()) {
    // Starting a worker costs more than a search that ends at once.
    if (searchStopsAtOnce()) searchSuggestions();
    else if (links.startSearch) links.startSearch();
  }
  processPendingMessages();
  // Read anew: the settings and the word may have changed while messages
  // were handled. The placement follows the caret every fourth byte.
  if (suggestionsActive() && wordLength() % 4 == 1 && links.startPlacement) links.startPlacement();
}

void PhoneticEngine::processPendingMessages() {
  if (toolkit::Application::exists()) toolkit::Application::current().processHandOvers();
}

void PhoneticEngine::typeLiteral(const std::string& text) {
  resetSession();
  output = text;
  sendOutput();
  resetSession();
}

void PhoneticEngine::backspace(std::uint8_t& handled) {
  if (latinWord.empty()) {
    hideWindow();
    // Only what this engine typed for the word may be erased; after a
    // finished word that is nothing.
    const std::u16string typed = utf8ToWide(sentText);
    if (!typed.empty()) sendBackspaces(static_cast<std::int32_t>(typed.size()));
    resetSession();
    handled = 0;
    return;
  }
  const std::size_t dropped = lastCharacterLength(latinWord);
  if (dropped == latinWord.size()) hideWindow();
  handled = 1;
  latinWord.resize(latinWord.size() - dropped);
  if (!settledFront.empty() && latinWord.size() < kLiveWordAfterSettling) takeBackSettledPart();
  updateWord();
}

void PhoneticEngine::resetSession() {
  output.clear();
  latinWord.clear();
  settledFront.clear();
  sentText.clear();
  candidates.clear();
  rowsStale = false;
  hideWindow();
}

void PhoneticEngine::hideWindow() {
  if (links.dropPlacements) links.dropPlacements();
  if (windowExists()) links.hideSuggestions();
}

}  // namespace sulip
