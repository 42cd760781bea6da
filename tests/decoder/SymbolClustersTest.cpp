/*
 * Tests for turning symbol texts into label clusters and for preparing the decoder's model. Tables
 * made by tableOf go to collectSymbolClusters, which fills two maps: one from each label to the
 * labels of its parts, and one from a part sequence back to its label. It returns the largest
 * number of parts in any symbol, or 1 when there are no ties. prepareModel runs the same
 * collection on a loaded model's tables, sorts its arcs and fills the decoder's fields that the
 * search reads.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utf8.h>

#include "ModelFiles.h"
#include "decoder/LabelSequence.h"
#include "decoder/PhoneticDecoder.h"
#include "decoder/SymbolClusters.h"

namespace sulip {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Labels follow the vector's order from 0, so each symbol's label is its index.
fst::SymbolTable tableOf(const std::vector<std::string>& symbols) {
  fst::SymbolTable table("test");
  for (const std::string& symbol : symbols) table.AddSymbol(symbol);
  return table;
}

// The expected values are fixed, and swapping the labels changes the hash, so the order of labels
// counts. The empty sequence hashes to 0.
TEST(LabelSequenceHash, GivesTheStatedValues) {
  const LabelSequenceHash hash;
  EXPECT_EQ(hash({}), 0u);
  EXPECT_EQ(hash({1}), 0x99a12fbdu);
  EXPECT_EQ(hash({1, 2}), 0x817b07a2u);
  EXPECT_EQ(hash({2, 1}), 0xcf800a09u);
}

// emplace leaves an existing key alone, so the second insert of {3, 4} keeps label 7 rather than
// 8.
TEST(ClusterIdMap, KeepsTheFirstLabelOfASequence) {
  ClusterIdMap map;
  map.emplace(LabelSequence{3, 4}, 7);
  map.emplace(LabelSequence{3, 4}, 8);
  map.emplace(LabelSequence{4, 3}, 9);
  EXPECT_EQ(map.at({3, 4}), 7);
  EXPECT_EQ(map.at({4, 3}), 9);
  EXPECT_EQ(map.count({3}), 0u);
}

// Label 1's text, here "|", is the tie. Doubled ties give no empty part ("k||h" gives 3, 4), a
// part that is not a symbol becomes -1, and a symbol with no tie is its own one part. Epsilon and
// the tie get no entry.
TEST(CollectSymbolClusters, SplitsSymbolsAtTheTieText) {
  // labels:               0        1    2    3    4    5      6       7      8
  const auto table = tableOf({"<eps>", "|", "_", "k", "h", "k|h", "k||h", "kh", "k|x"});
  SymbolClusterMap clusters;
  ClusterIdMap ids;
  // The result is 2 because the longest split here, "k|h", has two parts.
  EXPECT_EQ(collectSymbolClusters(table, clusters, ids), 2);

  EXPECT_THAT(clusters.at(5), ElementsAre(3, 4));
  EXPECT_THAT(clusters.at(6), ElementsAre(3, 4));
  EXPECT_THAT(clusters.at(7), ElementsAre(7));
  EXPECT_THAT(clusters.at(8), ElementsAre(3, -1));
  EXPECT_THAT(clusters.at(2), ElementsAre(2));
  EXPECT_EQ(clusters.count(0), 0u);
  EXPECT_EQ(clusters.count(1), 0u);
  EXPECT_EQ(ids.at({3, 4}), 5);
  EXPECT_EQ(ids.at({7}), 7);
  EXPECT_EQ(ids.at({3, -1}), 8);
}

// The tie is whatever label 1 holds, here "+"; "a+b+a" has three parts, so the result is 3.
TEST(CollectSymbolClusters, LeadingTrailingAndDoubledTiesMakeNoParts) {
  const auto table = tableOf({"<eps>", "+", "a", "b", "+a++b+", "a+b+a"});
  SymbolClusterMap clusters;
  ClusterIdMap ids;
  EXPECT_EQ(collectSymbolClusters(table, clusters, ids), 3);
  EXPECT_THAT(clusters.at(4), ElementsAre(2, 3));
  EXPECT_THAT(clusters.at(5), ElementsAre(2, 3, 2));
}

TEST(CollectSymbolClusters, OnlyEpsilonAndTieGiveNothing) {
  SymbolClusterMap clusters;
  ClusterIdMap ids;
  EXPECT_EQ(collectSymbolClusters(tableOf({"<eps>", "|"}), clusters, ids), 1);
  EXPECT_THAT(clusters, IsEmpty());
  EXPECT_THAT(ids, IsEmpty());
}

TEST(CollectSymbolClusters, WithoutLabelOneEverySymbolIsItsOwnPart) {
  fst::SymbolTable table("no tie");
  table.AddSymbol("<eps>", 0);
  table.AddSymbol("k|h", 2);
  table.AddSymbol("k", 3);
  table.AddSymbol("h", 4);
  SymbolClusterMap clusters;
  ClusterIdMap ids;
  // Three symbols, so labels 2 only is visited: the table counts symbols, not labels.
  EXPECT_EQ(collectSymbolClusters(table, clusters, ids), 1);
  EXPECT_THAT(clusters.at(2), ElementsAre(2));
}

// Label 4 has no symbol but is still visited, so it gets an empty part list, and the empty
// sequence maps back to 4.
TEST(CollectSymbolClusters, LabelWithoutSymbolHasNoPartsWhenThereIsNoTie) {
  fst::SymbolTable table("no tie");
  table.AddSymbol("<eps>", 0);
  table.AddSymbol("y", 2);
  table.AddSymbol("z", 3);
  table.AddSymbol("x", 7);
  table.AddSymbol("w", 8);
  SymbolClusterMap clusters;
  ClusterIdMap ids;
  EXPECT_EQ(collectSymbolClusters(table, clusters, ids), 1);
  EXPECT_THAT(clusters.at(2), ElementsAre(2));
  EXPECT_THAT(clusters.at(3), ElementsAre(3));
  EXPECT_THAT(clusters.at(4), IsEmpty());
  EXPECT_EQ(ids.at({}), 4);
}

TEST(CollectSymbolClusters, BanglaClustersSplitIntoGraphemes) {
  const auto table = tableOf({"<eps>", "|", "_", "\u0995", "\u09CD", "\u09B7", "\u0995|\u09CD|\u09B7"});
  SymbolClusterMap clusters;
  ClusterIdMap ids;
  EXPECT_EQ(collectSymbolClusters(table, clusters, ids), 3);
  EXPECT_THAT(clusters.at(6), ElementsAre(3, 4, 5));
}

TEST(SplitUtf8Symbols, GivesOneTokenPerCharacter) {
  EXPECT_THAT(splitUtf8Symbols(""), IsEmpty());
  EXPECT_THAT(splitUtf8Symbols("a\u00e9\u0995z"), ElementsAre("a", "\u00e9", "\u0995", "z"));
  // The NUL byte in the middle gives no token of its own, and bytes that are not UTF-8 throw.
  EXPECT_THAT(splitUtf8Symbols(std::string("a\0b", 3)), ElementsAre("a", "b"));
  EXPECT_THROW(splitUtf8Symbols("a\xff"), utf8::exception);
}

// "#" and ":" are not in the table and are dropped. The captured stderr must stay empty.
TEST(SymbolsToIds, DropsUnknownCharactersSilently) {
  const auto table = tableOf({"<eps>", "|", "_", "a", "m", "i"});
  ::testing::internal::CaptureStderr();
  EXPECT_THAT(symbolsToIds("", table), IsEmpty());
  EXPECT_THAT(symbolsToIds("am#i:", table), ElementsAre(3, 4, 5));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(PhoneticDecoderObject, StartsWithoutAModel) {
  const PhoneticDecoder decoder;
  EXPECT_EQ(decoder.inputSymbols, nullptr);
  EXPECT_EQ(decoder.outputSymbols, nullptr);
  EXPECT_EQ(decoder.model.NumStates(), 0);
  EXPECT_TRUE(decoder.inputClusterIds.empty());
  EXPECT_EQ(decoder.maxInputCluster, 0);
  EXPECT_TRUE(decoder.outputClusters.empty());
  EXPECT_TRUE(decoder.vetoLabels.empty());
  // The shared decoder object, phoneticDecoder, also starts with no symbols.
  EXPECT_EQ(phoneticDecoder.inputSymbols, nullptr);
}

// smallModel adds its arcs out of input-label order, so a sorted result shows that prepareModel
// sorted them.
TEST(PhoneticDecoderObject, PreparationSortsAndCollectsClusters) {
  PhoneticDecoder decoder;
  decoder.model = testing::smallModel();
  decoder.prepareModel();
  ASSERT_NE(decoder.inputSymbols, nullptr);
  std::vector<int> inputLabels;
  for (fst::ArcIterator<fst::StdVectorFst> arcs(decoder.model, 0); !arcs.Done(); arcs.Next())
    inputLabels.push_back(arcs.Value().ilabel);
  EXPECT_TRUE(std::is_sorted(inputLabels.begin(), inputLabels.end()));
  // maxInputCluster is 2 because "k|h" is the only input cluster. Output label 7 splits into
  // hasanta (6) and ka (3). The veto labels are epsilon, the tie and the skip symbol.
  EXPECT_EQ(decoder.maxInputCluster, 2);
  EXPECT_EQ(decoder.inputClusterIds.at({3, 4}), 6);
  EXPECT_THAT(decoder.outputClusters.at(7), ElementsAre(6, 3));
  EXPECT_THAT(decoder.vetoLabels, ::testing::UnorderedElementsAre(0, 1, 2));
}

// Only the input table changes, and its "kh" has no tie, so the result is 1 even though the output
// table still holds a cluster.
TEST(PhoneticDecoderObject, InputTableWithoutClustersGivesOne) {
  PhoneticDecoder decoder;
  fst::StdVectorFst model = testing::smallModel();
  fst::SymbolTable input("latin");
  for (const char* symbol : {"<eps>", "|", "_", "k", "h", "a", "kh"}) input.AddSymbol(symbol);
  model.SetInputSymbols(&input);
  decoder.model = model;
  decoder.prepareModel();
  EXPECT_EQ(decoder.maxInputCluster, 1);
}

}  // namespace
}  // namespace sulip
