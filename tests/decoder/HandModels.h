#pragma once

// Small hand-made decoder models, written as symbol texts so that a test reads
// like the lattice it builds. Label 1 of each table is the tie "|" and label 2
// the skip symbol "_", as in the default model.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "decoder/PhoneticDecoder.h"
#include "decoder/VectorFst.h"

namespace sulip::testing {

inline const std::string kKa = "\u0995";
inline const std::string kKha = "\u0996";
inline const std::string kGa = "\u0997";
inline const std::string kAa = "\u09BE";

struct HandArc {
  int from;
  int to;
  std::string input;   // "" for epsilon
  std::string output;  // "" for epsilon
  float weight;
};

struct HandFinal {
  int state;
  float weight;
};

struct HandModel {
  std::vector<std::string> inputSymbols;   // after <eps>, | and _
  std::vector<std::string> outputSymbols;  // after <eps>, | and _
  std::vector<HandArc> arcs;
  std::vector<HandFinal> finals;
};

// The text of a result's spelling, as the typing session builds it.
inline std::string spellingOf(const PhoneticDecoder& decoder, const PronunciationPath& path) {
  std::string text;
  for (const std::int32_t label : path.uniqueOutputLabels) text += decoder.outputSymbols->Find(static_cast<int64>(label));
  return text;
}

inline fst::StdVectorFst transducerOf(const HandModel& hand) {
  fst::SymbolTable input("latin");
  fst::SymbolTable output("bangla");
  for (fst::SymbolTable* table : {&input, &output})
    for (const char* symbol : {"<eps>", "|", "_"}) table->AddSymbol(symbol);
  for (const std::string& symbol : hand.inputSymbols) input.AddSymbol(symbol);
  for (const std::string& symbol : hand.outputSymbols) output.AddSymbol(symbol);
  fst::StdVectorFst model;
  int states = 1;
  for (const HandArc& arc : hand.arcs) states = std::max({states, arc.from + 1, arc.to + 1});
  for (int s = 0; s < states; ++s) model.AddState();
  model.SetStart(0);
  const auto label = [](const fst::SymbolTable& table, const std::string& text) {
    return text.empty() ? 0 : static_cast<int>(table.Find(text));
  };
  for (const HandArc& arc : hand.arcs)
    model.AddArc(arc.from, fst::StdArc(label(input, arc.input), label(output, arc.output), arc.weight, arc.to));
  for (const HandFinal& final : hand.finals) model.SetFinal(final.state, final.weight);
  model.SetInputSymbols(&input);
  model.SetOutputSymbols(&output);
  return model;
}

// A decoder holding the model, prepared as start-up prepares a loaded one.
inline std::unique_ptr<PhoneticDecoder> decoderWith(const fst::StdVectorFst& model) {
  auto decoder = std::make_unique<PhoneticDecoder>();
  decoder->model = model;
  decoder->prepareModel();
  return decoder;
}

// Ties everywhere, a cluster on both sides that spells what two single arcs
// spell, the skip symbol, a back-off epsilon arc and final weights.
inline HandModel tiesAndDuplicates() {
  return {
      {"a", "b", "a|b"},
      {kKa, kKha, kGa, kAa, kKa + "|" + kKha, kKa + "|_|" + kKha, "||"},
      {
          {0, 1, "a", kKa, 1.0f},
          {0, 1, "a", kKha, 1.0f},
          {0, 1, "a", "_", 1.5f},
          {0, 2, "a|b", kKa + "|" + kKha, 1.25f},
          {0, 2, "a|b", kKa + "|_|" + kKha, 1.25f},
          {1, 2, "b", kKha, 0.25f},
          {1, 2, "b", kGa, 0.25f},
          {1, 0, "", "", 0.5f},
          {1, 2, "b", kAa, 3.0f},
          {1, 2, "b", "||", 0.75f},
          {2, 2, "a", kAa, 0.5f},
          {2, 1, "b", kGa, 0.3f},
      },
      {{0, 2.0f}, {2, 0.125f}},
  };
}

// One letter, four spellings: the lightest, one 3.9 heavier, one exactly
// 4.0 heavier and one just over 4.0 heavier; b has a single spelling.
inline HandModel thresholdLadder() {
  return {
      {"a", "b"},
      {kKa, kKha, kGa, kAa},
      {
          {0, 1, "a", kKa, 0.5f},
          {0, 1, "a", kKha, 4.4f},
          {0, 1, "a", kAa, 4.5f},
          {0, 1, "a", kGa, 4.5078125f},
          {0, 1, "b", kKa, 0.5f},
      },
      {{1, 0.0f}},
  };
}

// Paths whose weights differ by less than the search's delta of 1/1024, so
// that complete and partial paths compare as equal on the heap.
inline HandModel nearTies() {
  constexpr float kHalfDelta = 1.0f / 2048.0f;
  return {
      {"a"},
      {kKa, kKha, kGa, kAa},
      {
          {0, 1, "a", kKa, 1.0f},
          {0, 1, "a", kKha, 1.0f - kHalfDelta},
          {0, 2, "a", kGa, 1.0f + kHalfDelta},
          {1, 1, "a", kAa, kHalfDelta},
          {1, 2, "a", kKa, 0.0f},
          {2, 2, "a", kKha, kHalfDelta / 2},
      },
      {{1, 0.0f}, {2, kHalfDelta}},
  };
}

// Zero-weight loops that read nothing, around the state after a: one on the
// state itself and one through a second state. Composed with a word they let
// the search walk without end at no cost; loading refuses such a model.
inline HandModel epsilonLoops() {
  return {
      {"a"},
      {kKa, kKha},
      {
          {0, 1, "a", kKa, 1.0f},
          {0, 1, "a", kKha, 2.0f},
          {1, 1, "", "", 0.0f},
          {1, 2, "", "", 0.0f},
          {2, 1, "", "", 0.0f},
      },
      {{1, 0.0f}},
  };
}

}  // namespace sulip::testing
