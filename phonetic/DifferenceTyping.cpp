#include "phonetic/DifferenceTyping.h"

#include <algorithm>

#include "core/base/KeySender.h"
#include "core/base/TextConversions.h"
#include "phonetic/PhoneticEngine.h"

namespace sulip {

std::u16string utf8ToWide(std::string_view utf8) noexcept {
  try {
    return toUtf16(utf8);
  } catch (...) {
    return {};
  }
}

TypingDifference typingDifference(std::u16string_view sent, std::u16string_view wanted, bool retypeLast) {
  if (sent.empty()) return {0, std::u16string(wanted)};
  const std::size_t comparable = std::min(retypeLast ? sent.size() - 1 : sent.size(), wanted.size());
  std::size_t prefix = 0;
  while (prefix < comparable && sent[prefix] == wanted[prefix]) ++prefix;
  return {static_cast<std::int32_t>(sent.size() - prefix), std::u16string(wanted.substr(prefix))};
}

bool PhoneticEngine::sendOutput() {
  const TypingDifference edit = typingDifference(utf8ToWide(sentText), utf8ToWide(output), autoPicked);
  // sendText types nothing while the hook's swallow flag is set, and a key
  // event handled while the engine let messages through may have left it
  // set. `sentText` must always be what was really typed, so the engine's
  // own typing runs with the flag clear.
  const std::uint8_t swallowFlag = hookHandled;
  hookHandled = 0;
  {
    // One edit, one injection call: nothing can come between its parts.
    KeyBatch whole;
    if (edit.backspaces > 0) sendBackspaces(edit.backspaces);
    if (!edit.tail.empty()) sendText(std::u16string_view(edit.tail));
  }
  hookHandled = swallowFlag;
  sentText = output;
  return edit.backspaces > 0 || !edit.tail.empty();
}

void PhoneticEngine::setOutputAndSend(const std::string& text) {
  if (&text != &output) output = text;
  sendOutput();
}

}  // namespace sulip
