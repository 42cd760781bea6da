// The cost of one key of a fixed layout as the line grows: the typed
// history is emptied only by Return, and the sequence replacement looks at
// its suffixes after every key. The time per key should not grow with the
// length of the line.
//
//   build/bench/bench_fixed_long_line

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace {

using namespace sulip;

// A layout of 26 letter keys typing Bangla consonants and vowel signs, with
// 60 sequences of two to four characters, about what the default layouts
// carry.
void useLayout(GlobalObjects& g) {
  KeyboardLayoutModel layout;
  layout.name = u"Bench";
  for (char16_t key = u'A'; key <= u'Z'; ++key) {
    const auto output = static_cast<char16_t>(0x0995 + (key - u'A'));
    layout.mappings[std::u16string(1, key)] = KeyOutputs{std::u16string(1, output), {}, {}, {}};
  }
  TStrMap sequences;
  for (int i = 0; i < 60; ++i) {
    std::u16string from;
    for (int j = 0; j < 2 + i % 3; ++j) from += static_cast<char16_t>(0x09A0 + (i * 7 + j * 3) % 40);
    sequences.set(from, u"\u0986");
  }
  layout.sequences = sequences;
  g.currentLayout = std::move(layout);
  g.currentLayoutName = u"Bench";
}

void BM_KeyOnALongLine(benchmark::State& state) {
  platform::SimulatedDesktop desktop;
  desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
  GlobalObjects g;
  useLayout(g);
  FixedLayoutProcessor& processor = g.fixedLayoutProcessor;
  // The line typed so far, without a Return.
  const auto length = static_cast<std::size_t>(state.range(0));
  std::u16string line;
  for (std::size_t i = 0; i < length; ++i) line += static_cast<char16_t>(0x0995 + i % 26);

  std::int64_t keys = 0;
  std::int32_t vk = 'A';
  std::uint8_t handled = 0;
  for (auto _ : state) {
    if (keys % 1024 == 0) {
      state.PauseTiming();
      processor.typedHistory = line;
      desktop.application().setText(u"");
      desktop.application().clearReceived();
      desktop.keyboard().clearSendInputCalls();
      state.ResumeTiming();
    }
    processor.onKey(vk, &handled);
    vk = vk == 'Z' ? 'A' : vk + 1;
    ++keys;
  }
  state.SetItemsProcessed(keys);
}
BENCHMARK(BM_KeyOnALongLine)->Arg(10)->Arg(1000)->Arg(100000)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
