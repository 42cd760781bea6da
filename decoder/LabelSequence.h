#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sulip {

using LabelSequence = std::vector<std::int32_t>;

// A stable 32-bit hash of a label sequence: FNV-1a over each label's four
// little-endian bytes, combined left to right so that order matters.
struct LabelSequenceHash {
  std::uint32_t operator()(const LabelSequence& labels) const noexcept {
    std::uint32_t h = 0;
    for (const std::int32_t label : labels) {
      const auto value = static_cast<std::uint32_t>(label);
      std::uint32_t f = 0x811c9dc5u;
      for (int shift = 0; shift < 32; shift += 8) {
        f ^= (value >> shift) & 0xffu;
        f *= 0x01000193u;
      }
      h ^= f + 0x9e3779b9u + (h << 6) + (h >> 2);
    }
    return h;
  }
};

// Label of a symbol to the labels of its parts.
using SymbolClusterMap = std::unordered_map<std::int32_t, LabelSequence>;

// Labels of the parts to the label of the cluster symbol made of them.
// Only ever filled with emplace, so the first label stored for a sequence stays.
using ClusterIdMap = std::unordered_map<LabelSequence, std::int32_t, LabelSequenceHash>;

}  // namespace sulip
