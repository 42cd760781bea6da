#pragma once
// The built-in word table: a fixed map from a Latin word, typed the way it
// sounds, to one Bangla word (UTF-8): English words in Bangla spelling,
// Bangla words and place names whose rule transliteration is wrong or
// ambiguous. The phonetic suggestion search looks the typed word up as typed.

#include <cstddef>
#include <string>

namespace sulip {

class CCandidates {
 public:
  // What getCandidate gives for a word that is not in the table; no value
  // is ever this.
  static constexpr const char* kNone = "---";

  // The built-in rows; the first row of a repeated key wins.
  CCandidates();

  // The Bangla word stored for exactly `typed` (case-sensitive, whole
  // string), else "---".
  std::string getCandidate(const std::string& typed) const;

  // The number of distinct keys.
  std::size_t size() const;
};

}  // namespace sulip
