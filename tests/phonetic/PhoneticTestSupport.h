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

// Letters the suggestion tests spell their rows with, as UTF-8.
inline const std::string kA = utf32ToUtf8(U"\u0985");
inline const std::string kAa = utf32ToUtf8(U"\u0986");
inline const std::string kI = utf32ToUtf8(U"\u0987");
inline const std::string kO = utf32ToUtf8(U"\u0993");
inline const std::string kKa = utf32ToUtf8(U"\u0995");
inline const std::string kKha = utf32ToUtf8(U"\u0996");
inline const std::string kGa = utf32ToUtf8(U"\u0997");
inline const std::string kGha = utf32ToUtf8(U"\u0998");
inline const std::string kCa = utf32ToUtf8(U"\u099A");
inline const std::string kCha = utf32ToUtf8(U"\u099B");
inline const std::string kJa = utf32ToUtf8(U"\u099C");
inline const std::string kJha = utf32ToUtf8(U"\u099D");
inline const std::string kNa = utf32ToUtf8(U"\u09A8");
inline const std::string kBa = utf32ToUtf8(U"\u09AC");
inline const std::string kMa = utf32ToUtf8(U"\u09AE");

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
