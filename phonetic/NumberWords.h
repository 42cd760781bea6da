#pragma once
// Whole numbers spelled as Bangla number words, grouped by the Indian place
// values (koti, lakh, hajar, shata), for the suggestion row of a typed
// number.
//
// The class holds nothing: every instance reads the same constant word
// table, so it may be called from any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace sulip {

class NumberWords {
 public:
  // The words for n in UTF-8: the table word for 0 to 99; for larger values
  // each place group in turn ("<count> <place word> "), then the words for
  // the remainder below 100 unless it is 0. A multiple of 100 therefore ends
  // with a space. Negative values give the empty text.
  std::string numify(std::int32_t n) const;

  // The word for 0 to 99, one word without spaces; the letter ya with nukta
  // is stored as U+09AF U+09BC throughout.
  static std::u8string_view tableWord(std::int32_t n);
};

}  // namespace sulip
