#pragma once
// Small helpers shared by the dictionary tests.

#include "core/base/TextConversions.h"
#include "dictionaries/TrieNode.h"

#include <string>
#include <vector>

namespace sulip::test {

// Code points to UTF-8, so that test words are written as code points.
inline std::string utf8(std::u32string_view codePoints) { return utf32ToUtf8(codePoints); }

inline std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

inline std::u32string childOrder(const TrieNode& node) {
  std::u32string out;
  for (std::size_t i = 0; i < node.childCount(); ++i) out.push_back(node.child(i).codePoint());
  return out;
}

inline std::vector<std::string> wordsOf(const TrieNode& node) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < node.wordCount(); ++i) out.emplace_back(node.word(i));
  return out;
}

}  // namespace sulip::test
