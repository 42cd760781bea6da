/*
 * Checks the command-line flags the decoder registers. For each of the string, int32, double and
 * bool registries, the usage lines from the source SulipPhoneticAI must be exactly the listed
 * names, types and defaults, and a write through the int32 registry must land in FLAGS_nbest.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "decoder/DecoderOptions.h"

namespace sulip {
namespace {

// Usage entries come as (source, line) pairs. Keeping only the SulipPhoneticAI ones stops flags
// registered by other sources from affecting the comparison.
template <typename T>
std::set<std::string> decoderUsage() {
  std::set<std::pair<std::string, std::string>> usage;
  FlagRegister<T>::GetRegister()->GetUsage(&usage);
  std::set<std::string> lines;
  for (const auto& [source, line] : usage)
    if (source == "SulipPhoneticAI") lines.insert(line);
  return lines;
}

// The sets are compared whole, so an extra, missing or renamed flag, or a changed default, makes
// the test fail.
TEST(DecoderOptions, AreRegisteredWithTheirTypesAndDefaults) {
  EXPECT_EQ(decoderUsage<std::string>(),
            (std::set<std::string>{
                "  --gsep: type = string, default = \"\"\n  ",
                "  --model: type = string, default = \"\"\n  ",
                "  --skip: type = string, default = \"_\"\n  ",
                "  --word: type = string, default = \"\"\n  ",
                "  --wordlist: type = string, default = \"\"\n  ",
            }));
  EXPECT_EQ(decoderUsage<int32>(), (std::set<std::string>{
                                        "  --beam: type = int32, default = 10\n  ",
                                        "  --nbest: type = int32, default = 10\n  ",
                                    }));
  EXPECT_EQ(decoderUsage<double>(), (std::set<std::string>{
                                         "  --pmass: type = double, default = 10\n  ",
                                         "  --thresh: type = double, default = 10\n  ",
                                     }));
  EXPECT_EQ(decoderUsage<bool>(), (std::set<std::string>{
                                       "  --accumulate: type = bool, default = false\n  ",
                                       "  --nlog_probs: type = bool, default = true\n  ",
                                       "  --print_scores: type = bool, default = false\n  ",
                                       "  --reverse: type = bool, default = false\n  ",
                                       "  --write_fsts: type = bool, default = false\n  ",
                                   }));
}

TEST(DecoderOptions, RegistryWritesReachTheStorage) {
  // FLAGS_nbest is global, so its value is saved and restored for later tests. EXPECT failures do
  // not return early, so the restore still runs.
  const int32 saved = FLAGS_nbest;
  // SetFlag finds the flag by name and parses its string value into the int32 storage.
  EXPECT_TRUE(FlagRegister<int32>::GetRegister()->SetFlag("nbest", "3"));
  EXPECT_EQ(FLAGS_nbest, 3);
  FLAGS_nbest = saved;
}

}  // namespace
}  // namespace sulip
