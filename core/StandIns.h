#pragma once
// Stand-ins for shared objects whose subsystems are not in the program yet.
// Each offers exactly what the application core needs of the real object,
// with the same signatures, so that the real type replaces it by changing
// the type of its member in GlobalObjects.h.

#include <cstdint>
#include <string>

namespace sulip {

// Until the fixed-layout typing arrives: takes no key and starts nothing.
class FixedLayoutProcessorStandIn {
 public:
  std::u16string onKey(std::int32_t, std::uint8_t* handled) {
    *handled = 0;
    return {};
  }
  std::u16string startFixedPrediction(std::int32_t, std::uint8_t) { return {}; }
  void resetState() {}
  // What the suggestion window reads and writes.
  std::u16string currentWord;
  std::int32_t selectedSuggestion = 0;
};

}  // namespace sulip
