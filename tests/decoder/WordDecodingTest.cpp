#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <utf8.h>

#include "HandModels.h"
#include "decoder/InputAcceptor.h"
#include "decoder/NBestSearch.h"
#include "decoder/PhoneticDecoder.h"
#include "decoder/UniquePathFilter.h"

namespace sulip {
namespace {

using testing::decoderWith;
using testing::kAa;
using testing::kGa;
using testing::kKa;
using testing::kKha;
using testing::spellingOf;
using testing::transducerOf;

constexpr float kThreshold = 4.0f;
constexpr std::int32_t kBeam = 8000;
constexpr double kRawWeights = 99.0;

std::vector<std::string> spellings(const PhoneticDecoder& decoder, const std::vector<PronunciationPath>& paths) {
  std::vector<std::string> texts;
  for (const PronunciationPath& path : paths) texts.push_back(spellingOf(decoder, path));
  return texts;
}

double logAdd(double a, double b) { return std::min(a, b) - std::log1p(std::exp(-std::abs(a - b))); }

TEST(InputAcceptor, SingleLettersThenClustersByLength) {
  ClusterIdMap clusters{{{3, 4}, 10}, {{3, 4, 5}, 11}, {{4, 5}, 12}, {{5, 3}, 13}};
  fst::StdVectorFst acceptor;
  buildInputAcceptor({3, 4, 5}, acceptor, 3, clusters);
  ASSERT_EQ(acceptor.NumStates(), 4);
  EXPECT_EQ(acceptor.Start(), 0);
  struct Expected {
    int from;
    std::vector<std::pair<int, int>> arcs;  // label, target
  };
  const Expected expected[] = {
      {0, {{3, 1}, {10, 2}, {11, 3}}},
      {1, {{4, 2}, {12, 3}}},
      {2, {{5, 3}}},
      {3, {}},
  };
  for (const Expected& e : expected) {
    std::vector<std::pair<int, int>> arcs;
    for (fst::ArcIterator<fst::StdVectorFst> it(acceptor, e.from); !it.Done(); it.Next()) {
      EXPECT_EQ(it.Value().ilabel, it.Value().olabel);
      EXPECT_EQ(it.Value().weight, fst::TropicalWeight::One());
      arcs.emplace_back(it.Value().ilabel, it.Value().nextstate);
    }
    EXPECT_EQ(arcs, e.arcs) << "state " << e.from;
    EXPECT_EQ(acceptor.Final(e.from), e.from == 3 ? fst::TropicalWeight::One() : fst::TropicalWeight::Zero());
  }

  // Clusters longer than the longest cluster symbol are not looked for.
  fst::StdVectorFst shortOnly;
  buildInputAcceptor({3, 4, 5}, shortOnly, 2, clusters);
  EXPECT_EQ(shortOnly.NumArcs(0), 2u);

  fst::StdVectorFst empty;
  buildInputAcceptor({}, empty, 3, clusters);
  ASSERT_EQ(empty.NumStates(), 1);
  EXPECT_EQ(empty.Start(), 0);
  EXPECT_EQ(empty.Final(0), fst::TropicalWeight::One());
}

TEST(UniquePathFilter, ExtendPathSpellsClusterPartsWithoutVetoLabels) {
  const SymbolClusterMap clusters{{2, {2}}, {3, {3}}, {4, {4}}, {5, {3, 2, 4}}, {6, {}}};
  const std::unordered_set<std::int32_t> veto{0, 1, 2};
  const UniquePathFilter filter(clusters, veto);
  PronunciationPath path;
  filter.extendPath(path, fst::StdArc(0, 0, 0.0f, 0));  // no arc of the path
  EXPECT_TRUE(path.weights.empty());
  filter.extendPath(path, fst::StdArc(7, 5, 1.25f, 0));
  filter.extendPath(path, fst::StdArc(0, 0, 0.5f, 0));  // back-off: kept, spells nothing
  filter.extendPath(path, fst::StdArc(8, 6, 0.25f, 0));  // a cluster without parts
  filter.extendPath(path, fst::StdArc(9, 2, 0.125f, 0));
  filter.extendPath(path, fst::StdArc(9, 1, 0.0f, 0));  // the tie has no entry
  EXPECT_EQ(path.uniqueOutputLabels, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(path.inputLabels, (std::vector<std::int32_t>{7, 0, 8, 9, 9}));
  EXPECT_EQ(path.outputLabels, (std::vector<std::int32_t>{5, 0, 6, 2, 1}));
  EXPECT_EQ(path.weights, (std::vector<float>{1.25f, 0.5f, 0.25f, 0.125f, 0.0f}));
  EXPECT_EQ(path.weight, 2.125f);
}

TEST(UniquePathFilter, RepeatsAreDroppedOrAccumulated) {
  const SymbolClusterMap clusters;
  const std::unordered_set<std::int32_t> veto{0, 1, 2};
  for (const bool accumulate : {false, true}) {
    UniquePathFilter filter(clusters, veto);
    PronunciationPath first;
    first.weight = 1.5f;
    first.uniqueOutputLabels = {3, 4};
    first.inputLabels = {7};
    PronunciationPath repeat = first;
    repeat.weight = 2.5f;
    repeat.inputLabels = {8};
    PronunciationPath other = first;
    other.uniqueOutputLabels = {4, 3};

    EXPECT_TRUE(filter.offer(first, accumulate));
    EXPECT_FALSE(filter.offer(repeat, accumulate));
    EXPECT_TRUE(filter.offer(other, accumulate));
    ASSERT_EQ(filter.orderedKeys, (std::vector<LabelSequence>{{3, 4}, {4, 3}}));
    const PronunciationPath& kept = filter.paths.at({3, 4});
    EXPECT_EQ(kept.inputLabels, std::vector<std::int32_t>{7});  // the first path's arcs stay
    EXPECT_EQ(kept.weight, accumulate ? static_cast<float>(logAdd(1.5, 2.5)) : 1.5f) << accumulate;
  }
}

TEST(WordDecoding, NoModelGivesNothing) {
  const PhoneticDecoder decoder;
  EXPECT_TRUE(decoder.decodeWord("ami", 3, kBeam, kThreshold, false, true, 0.0).empty());
}

// The n-best lists of a lattice full of ties and repeated spellings, worked by
// hand: every lightest path weighs 1.375 (a to state 1, b to state 2, final
// 0.125, or the cluster a|b straight to state 2).
TEST(WordDecoding, DistinctSpellingsOfTiedPaths) {
  const auto decoder = decoderWith(transducerOf(testing::tiesAndDuplicates()));
  const auto paths = decoder->decodeWord("ab", 10, kBeam, kThreshold, false, false, kRawWeights);
  const std::vector<std::string> texts = spellings(*decoder, paths);
  const std::set<std::string> distinct(texts.begin(), texts.end());
  EXPECT_EQ(distinct.size(), texts.size()) << "a spelling came back twice";

  // The four lightest spellings tie; the cluster paths spell ka kha again.
  ASSERT_GE(paths.size(), 4u);
  const std::set<std::string> lightest(texts.begin(), texts.begin() + 4);
  EXPECT_EQ(lightest, (std::set<std::string>{kKa + kKha, kKa + kGa, kKha + kKha, kKha + kGa}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(paths[i].weight, 1.375f) << texts[i];
  // Then the skip symbol spells nothing for a: 1.5 + 0.25 + 0.125.
  ASSERT_GE(paths.size(), 6u);
  EXPECT_EQ(std::set<std::string>(texts.begin() + 4, texts.begin() + 6), (std::set<std::string>{kKha, kGa}));
  EXPECT_EQ(paths[4].weight, 1.875f);
  // The empty cluster "||" and the skip symbol spell nothing: 1.5 + 0.75 + 0.125.
  EXPECT_NE(std::find(texts.begin(), texts.end(), ""), texts.end());

  for (const PronunciationPath& path : paths) {
    EXPECT_EQ(path.weights.size(), path.inputLabels.size());
    EXPECT_EQ(path.weights.size(), path.outputLabels.size());
    float sum = 0.0f;
    for (const float w : path.weights) sum += w;
    EXPECT_EQ(sum, path.weight);
  }

  // nbest cuts the same list.
  for (const std::int32_t nbest : {1, 2, 4}) {
    const auto cut = decoder->decodeWord("ab", nbest, kBeam, kThreshold, false, false, kRawWeights);
    ASSERT_EQ(cut.size(), static_cast<std::size_t>(nbest));
    for (std::size_t i = 0; i < cut.size(); ++i) EXPECT_EQ(spellingOf(*decoder, cut[i]), texts[i]);
  }
  EXPECT_TRUE(decoder->decodeWord("ab", 0, kBeam, kThreshold, false, false, kRawWeights).empty());
  EXPECT_TRUE(decoder->decodeWord("ab", -1, kBeam, kThreshold, false, false, kRawWeights).empty());
}

TEST(WordDecoding, AccumulateAddsTheProbabilityOfRepeatedSpellings) {
  const auto decoder = decoderWith(transducerOf(testing::tiesAndDuplicates()));
  const auto plain = decoder->decodeWord("ab", 10, kBeam, kThreshold, false, false, kRawWeights);
  const auto summed = decoder->decodeWord("ab", 10, kBeam, kThreshold, false, true, kRawWeights);
  ASSERT_EQ(spellings(*decoder, plain), spellings(*decoder, summed));
  // How many paths of equal weight reach each spelling: ka kha by a:ka b:kha
  // and by both clusters a|b; kha alone by a:_ b:kha and by a:kha b:"||".
  const std::map<std::string, int> pathsPerSpelling = {
      {kKa + kKha, 3}, {kKa + kGa, 1}, {kKha + kKha, 1}, {kKha + kGa, 1},
      {kKha, 2},       {kGa, 1},       {kKa, 1},         {"", 1},
  };
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::string text = spellingOf(*decoder, plain[i]);
    EXPECT_EQ(summed[i].inputLabels, plain[i].inputLabels) << "the first path's arcs stay";
    const auto count = pathsPerSpelling.find(text);
    if (count == pathsPerSpelling.end()) continue;
    EXPECT_FLOAT_EQ(summed[i].weight, static_cast<float>(plain[i].weight - std::log(count->second))) << i;
  }
}

TEST(WordDecoding, ThresholdCutsHeavyPaths) {
  const auto decoder = decoderWith(transducerOf(testing::thresholdLadder()));
  const auto paths = decoder->decodeWord("a", 10, kBeam, kThreshold, false, false, kRawWeights);
  // 4.4 and 4.5 lie within 4.0 of 0.5 (4.5 exactly at the limit); 4.5078125 does not.
  EXPECT_EQ(spellings(*decoder, paths), (std::vector<std::string>{kKa, kKha, kAa}));
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].weight, 0.5f);
  EXPECT_EQ(paths[1].weight, 4.4f);
  EXPECT_EQ(paths[2].weight, 4.5f);

  const auto tight = decoder->decodeWord("a", 10, kBeam, 1.0f, false, false, kRawWeights);
  EXPECT_EQ(spellings(*decoder, tight), std::vector<std::string>{kKa});
  EXPECT_TRUE(decoder->decodeWord("a", 10, kBeam, -0.5f, false, false, kRawWeights).empty());
}

TEST(WordDecoding, BeamCapsCompletePaths) {
  const auto decoder = decoderWith(transducerOf(testing::thresholdLadder()));
  // The start state may be expanded once, and two complete paths examined.
  EXPECT_EQ(spellings(*decoder, decoder->decodeWord("a", 10, 2, kThreshold, false, false, kRawWeights)),
            (std::vector<std::string>{kKa, kKha}));
  EXPECT_TRUE(decoder->decodeWord("a", 10, 0, kThreshold, false, false, kRawWeights).empty());
}

// However a model slipped past the load checks, one search does bounded
// work: the tree stops growing at the cap. Here the free loops tie with
// every complete path, which the search takes last, so by then it has found
// nothing; without the cap it would walk them the beam's times over.
TEST(WordDecoding, OneSearchMakesAtMostTheCappedNumberOfNodes) {
  std::size_t nodes = 0;
  const auto plain = decoderWith(transducerOf(testing::thresholdLadder()));
  EXPECT_EQ(plain->decodeWord("a", 3, kBeam, kThreshold, false, true, 0.0, &nodes).size(), 3u);
  EXPECT_GT(nodes, 0u);
  EXPECT_LT(nodes, 20u);

  const auto looping = decoderWith(transducerOf(testing::epsilonLoops()));
  looping->decodeWord("a", 3, kBeam, kThreshold, false, true, 0.0, &nodes);
  // The last node expanded adds at most one node per arc of its state.
  EXPECT_GE(nodes, static_cast<std::size_t>(kMaxSearchNodes));
  EXPECT_LE(nodes, static_cast<std::size_t>(kMaxSearchNodes) + 3);
}

TEST(WordDecoding, ProbabilityMassNormalisesAndCuts) {
  const auto decoder = decoderWith(transducerOf(testing::thresholdLadder()));
  const std::vector<double> raw{0.5, 4.4, 4.5};
  double total = 99.0;
  for (const double w : raw) total = logAdd(total, w);
  // acc after each record: the negative log of the share held so far.
  std::vector<double> acc;
  double running = 99.0;
  for (const double w : raw) acc.push_back(running = logAdd(running, w - total));
  ASSERT_GT(acc[0], acc[1]);

  const auto all = decoder->decodeWord("a", 10, kBeam, kThreshold, false, false, -1.0);
  ASSERT_EQ(all.size(), 3u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i].weight, raw[i] - total, 1e-6) << i;

  // A mass between the shares after the first and after the second record.
  const auto two = decoder->decodeWord("a", 10, kBeam, kThreshold, false, false, (acc[0] + acc[1]) / 2);
  EXPECT_EQ(spellings(*decoder, two), (std::vector<std::string>{kKa, kKha}));
  EXPECT_EQ(decoder->decodeWord("a", 10, kBeam, kThreshold, false, false, acc[0] + 0.001).size(), 1u);

  // A single spelling of small weight normalises to exactly 0.
  const auto single = decoder->decodeWord("b", 3, kBeam, kThreshold, false, true, 0.0);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].weight, 0.0f);
  EXPECT_EQ(single[0].weights, std::vector<float>{0.5f});

  // Not a number is not below 99: raw weights.
  const auto nan = decoder->decodeWord("a", 10, kBeam, kThreshold, false, false, std::nan(""));
  ASSERT_EQ(nan.size(), 3u);
  EXPECT_EQ(nan[0].weight, 0.5f);
}

TEST(WordDecoding, EmptyAndUnknownCharacters) {
  const auto decoder = decoderWith(transducerOf(testing::tiesAndDuplicates()));
  // The empty input: state 0 is final with weight 2.0, the one arc-less path.
  for (const std::string word : {"", "xyz", "\u09A0"}) {
    ::testing::internal::CaptureStderr();
    const auto paths = decoder->decodeWord(word, 3, kBeam, kThreshold, false, false, kRawWeights);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(paths.size(), 1u) << word;
    EXPECT_TRUE(paths[0].uniqueOutputLabels.empty());
    EXPECT_EQ(paths[0].weights, std::vector<float>{2.0f});
    EXPECT_EQ(paths[0].inputLabels, std::vector<std::int32_t>{0});
    EXPECT_EQ(paths[0].weight, 2.0f);
  }

  // Unknown characters are dropped without a word; the rest decodes as "ab".
  ::testing::internal::CaptureStderr();
  const auto withUnknown = decoder->decodeWord("ax:b", 10, kBeam, kThreshold, false, false, kRawWeights);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const auto plain = decoder->decodeWord("ab", 10, kBeam, kThreshold, false, false, kRawWeights);
  EXPECT_EQ(spellings(*decoder, withUnknown), spellings(*decoder, plain));

  // A state whose final weight is zero spells out to a record with no arcs.
  const auto ladder = decoderWith(transducerOf(testing::thresholdLadder()));
  EXPECT_TRUE(ladder->decodeWord("", 3, kBeam, kThreshold, false, false, kRawWeights).empty());

  // A word the model cannot read: b first has no arc from the start.
  EXPECT_TRUE(decoder->decodeWord("ba", 3, kBeam, kThreshold, false, false, kRawWeights).empty());

  // Bytes that are not UTF-8 are the caller's fault and reach it as an error.
  EXPECT_THROW(decoder->decodeWord("a\xff", 3, kBeam, kThreshold, false, false, kRawWeights), utf8::exception);
}

TEST(WordDecoding, EmptyPathWithoutFinalWeightHasNoArcs) {
  testing::HandModel hand = testing::thresholdLadder();
  hand.finals.push_back({0, 0.0f});
  const auto decoder = decoderWith(transducerOf(hand));
  const auto paths = decoder->decodeWord("", 3, kBeam, kThreshold, false, false, kRawWeights);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_TRUE(paths[0].weights.empty());
  EXPECT_TRUE(paths[0].inputLabels.empty());
  EXPECT_EQ(paths[0].weight, 0.0f);
}

TEST(WordDecoding, WriteFstsWritesAcceptorAndLattice) {
  const auto decoder = decoderWith(transducerOf(testing::tiesAndDuplicates()));
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("sulip-write-fsts-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  const auto written = decoder->decodeWord("ab", 3, kBeam, kThreshold, true, true, 0.0);
  const auto plain = decoder->decodeWord("ab", 3, kBeam, kThreshold, false, true, 0.0);
  // A word that names another folder is not written anywhere.
  decoder->decodeWord("../ab", 3, kBeam, kThreshold, true, true, 0.0);
  std::filesystem::current_path(previous);

  EXPECT_EQ(spellings(*decoder, written), spellings(*decoder, plain));
  std::unique_ptr<fst::StdVectorFst> acceptor(fst::StdVectorFst::Read((folder / "ab.fst").string()));
  std::unique_ptr<fst::StdVectorFst> lattice(fst::StdVectorFst::Read((folder / "ab.lat.fst").string()));
  ASSERT_TRUE(acceptor && lattice);
  EXPECT_EQ(acceptor->NumStates(), 3);
  EXPECT_GT(lattice->NumStates(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "ab.fst"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sulip
