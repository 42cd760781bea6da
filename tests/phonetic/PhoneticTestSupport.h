#pragma once
// Helpers shared by the phonetic tests: texts are compared as lists of code
// points ("0995 09CD 09B7"), the way the rules are written down, so that no
// Bangla glyph appears in a test and a failure shows exactly what differs.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/base/TextConversions.h"
#include "phonetic/PhoneticEngine.h"

namespace sulip::test {

// "0995 09CD 09B7" for the UTF-8 text; "" for the empty text.
inline std::string codePoints(std::string_view utf8) {
  std::string result;
  for (char32_t cp : utf8ToUtf32(utf8)) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(cp));
    if (!result.empty()) result += ' ';
    result += buffer;
  }
  return result;
}

using Handler = void (PhoneticEngine::*)();

struct StepResult {
  std::string output;       // code points appended by the one call
  std::int32_t advance = 0; // bytes consumed
};

// Calls one handler with the cursor on the 1-based byte `cursor` of a word
// that is already normalised, as the driver would.
inline StepResult runHandler(PhoneticEngine& engine, Handler handler, std::string_view word,
                             std::int32_t cursor) {
  engine.input = std::string(word);
  engine.inputLength = static_cast<std::int32_t>(word.size());
  engine.position = cursor;
  engine.ruleOutput.clear();
  (engine.*handler)();
  return {codePoints(engine.ruleOutput), engine.position - cursor};
}

}  // namespace sulip::test
