/*
 * Tests the records the loaders fill (the keyboard layout, typing script and encoding models) and
 * the empty starting state of both processors. loadedLayout sets every kind of layout field so the
 * copy tests can check each one. The layout and script models copy by value, so later changes on
 * either side stay apart. The encoding models hold their lists and maps through shared pointers,
 * so a published copy shares them and keeps the old objects only because the next read assigns new
 * ones.
 */
#include <gtest/gtest.h>

#include "layouts/EncodingModel.h"
#include "layouts/EncodingProcessor.h"
#include "layouts/KeyboardLayoutModel.h"
#include "layouts/LayoutScriptProcessor.h"
#include "layouts/TypingScriptModel.h"

namespace sulip {
namespace {

KeyboardLayoutModel loadedLayout() {
  KeyboardLayoutModel layout;
  layout.name = u"Test";
  layout.displayName = u"Test";
  layout.encoding = u"Unicode";
  // Ctrl and alt are set with keycode 0x4B, in the same ctrl, alt, shift, keycode order used by
  // the other tests.
  layout.shortcut = {1, 1, 0, 0x4B};
  layout.scriptClassesActive = true;
  layout.mappings[u"A"] = {u"\u09BE", u"\u0986", u"", u""};
  // A fresh record has no sequence map at all, so emplace creates an empty one before the pair is
  // set.
  layout.sequences.emplace();
  layout.sequences->set(u"\u09BE\u09BE", u"\u0986");
  layout.keyClasses[0][u"A"] = u"pending";
  return layout;
}

TEST(KeyboardLayoutModel, NeverLoadedRecord) {
  const KeyboardLayoutModel layout;
  // displayName is the only text with a non-empty default; every other text starts empty.
  EXPECT_EQ(layout.displayName, u"Sulip");
  for (const std::u16string* text : {&layout.name, &layout.developer, &layout.reserved, &layout.encoding,
                                     &layout.path, &layout.shortcutText, &layout.entryOutputs.normal,
                                     &layout.entryOutputs.shifted, &layout.entryOutputs.altGr,
                                     &layout.entryOutputs.shiftAltGr}) {
    EXPECT_EQ(*text, u"");
  }
  EXPECT_EQ(layout.shortcut, ShortcutStruct{});
  EXPECT_FALSE(layout.scriptClassesActive);
  EXPECT_TRUE(layout.mappings.empty());
  EXPECT_FALSE(layout.sequences.has_value());
  for (const auto& classes : layout.keyClasses) EXPECT_TRUE(classes.empty());
}

TEST(KeyboardLayoutModel, CopyIsIndependentOfItsSource) {
  KeyboardLayoutModel working = loadedLayout();
  KeyboardLayoutModel current;
  // Copy assignment is tested here, and copy construction further down.
  current = working;
  ASSERT_TRUE(current.sequences.has_value());
  EXPECT_EQ(current.sequences->get(u"\u09BE\u09BE"), u"\u0986");
  EXPECT_EQ(current.shortcut, working.shortcut);
  EXPECT_TRUE(current.scriptClassesActive);

  // The copy's changes must not reach working, because the optional holds its map by value.
  current.sequences->set(u"x", u"y");
  current.mappings[u"B"] = {u"b", u"B", u"", u""};
  EXPECT_EQ(working.sequences->get(u"x"), u"");
  EXPECT_EQ(working.sequences->size(), 1u);
  EXPECT_EQ(working.mappings.count(u"B"), 0u);

  // A later load that gives the working record a new map leaves the copy's.
  working.sequences.emplace();
  EXPECT_EQ(current.sequences->get(u"\u09BE\u09BE"), u"\u0986");

  // constructed is made before the reset, so it keeps current's two sequences: the original pair
  // and x.
  const KeyboardLayoutModel constructed(current);
  current.sequences.reset();
  ASSERT_TRUE(constructed.sequences.has_value());
  EXPECT_EQ(constructed.sequences->size(), 2u);
}

TEST(KeyboardLayoutModel, ClearMappingsTouchesNothingElse) {
  KeyboardLayoutModel layout = loadedLayout();
  // clearMappings empties mappings only, so key classes, sequences, name and encoding stay as
  // loaded.
  layout.clearMappings();
  EXPECT_TRUE(layout.mappings.empty());
  EXPECT_EQ(layout.keyClasses[0].at(u"A"), u"pending");
  EXPECT_EQ(layout.sequences->get(u"\u09BE\u09BE"), u"\u0986");
  EXPECT_EQ(layout.name, u"Test");
  EXPECT_EQ(layout.encoding, u"Unicode");
}

TEST(TypingScriptModel, CopiesCarryEveryField) {
  TypingScriptModel working;
  working.name = working.currentName = u"Traditional";
  working.lists.post = u"\u09BE,\u09BF";
  working.lists.zend = u"\u200C";
  working.scriptEntries[u"x"].lists.left = u"\u09C7";
  // After the copy, clearing working's lists and entries must leave every field of current intact.
  TypingScriptModel current = working;
  working.lists.post.clear();
  working.scriptEntries.clear();
  EXPECT_EQ(current.currentName, u"Traditional");
  EXPECT_EQ(current.lists.post, u"\u09BE,\u09BF");
  EXPECT_EQ(current.lists.zend, u"\u200C");
  EXPECT_EQ(current.scriptEntries.at(u"x").lists.left, u"\u09C7");
}

template <typename Model>
void expectFreshEncodingModel(const Model& model) {
  for (const std::u16string* text :
       {&model.name, &model.developer, &model.reserved, &model.encoding, &model.path, &model.displayName}) {
    EXPECT_EQ(*text, u"");
  }
  // Empty, never null: the converter may run before any file was read.
  for (const auto& list : {model.cons, model.pre, model.post, model.extra, model.joiner}) {
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
  }
  ASSERT_NE(model.cMap, nullptr);
  EXPECT_TRUE(model.cMap->empty());
}

TEST(EncodingModel, FreshModelsHoldEmptyListsAndMaps) {
  expectFreshEncodingModel(ConverterEncodingModel{});
  const TypingEncodingModel typing;
  expectFreshEncodingModel(typing);
  ASSERT_NE(typing.sequences, nullptr);
  EXPECT_TRUE(typing.sequences->empty());

  // Each model has lists of its own to start with.
  const ConverterEncodingModel other;
  // Two separately made models must hold different list objects, not one shared default.
  EXPECT_NE(other.cons, ConverterEncodingModel{}.cons);
  // Within one typing model, cMap and sequences are distinct maps.
  EXPECT_NE(typing.cMap, typing.sequences);
}

TEST(EncodingModel, PublishedCopySharesAndKeepsTheListsOfItsRead) {
  TypingEncodingModel working;
  working.name = u"ANSI";
  working.cons->add(u"\u0995");
  working.cMap->set(u"\u0995", u"k");
  working.sequences->set(u"kk", u"K");

  TypingEncodingModel published;
  published = working;
  // Assignment copies the pointers, so the published model shares the very lists of the working
  // model.
  EXPECT_EQ(published.cons, working.cons);
  EXPECT_EQ(published.cMap, working.cMap);
  EXPECT_EQ(published.sequences, working.sequences);

  // The next read gives the working model new objects; the copy keeps the old.
  working.cons = std::make_shared<SortedTextList>();
  working.cMap = std::make_shared<TStrMap>();
  working.sequences = std::make_shared<TStrMap>();
  // Replacing working's pointers leaves the published copy holding the old objects and their
  // contents.
  EXPECT_TRUE(published.cons->contains(u"\u0995"));
  EXPECT_EQ(published.cMap->get(u"\u0995"), u"k");
  EXPECT_EQ(published.sequences->get(u"kk"), u"K");
  EXPECT_TRUE(working.cMap->empty());
}

TEST(Processors, StartWithNothingRegistered) {
  const LayoutScriptProcessor layouts;
  EXPECT_TRUE(layouts.installedScripts.empty());
  EXPECT_TRUE(layouts.installedLayouts.empty());
  EXPECT_TRUE(layouts.layoutsByShortcut.empty());
  // A new processor's workingLayout starts with the same default display name as a fresh layout
  // record.
  EXPECT_EQ(layouts.workingLayout.displayName, u"Sulip");

  const EncodingProcessor encodings;
  EXPECT_TRUE(encodings.converterEncodings.empty());
  EXPECT_TRUE(encodings.typingEncodings.empty());
  EXPECT_NE(encodings.converterModel.cMap, nullptr);
  EXPECT_NE(encodings.typingModel.sequences, nullptr);
}

TEST(Processors, ShortcutMapKeepsCombinationsThatDifferOnlyInShift) {
  LayoutScriptProcessor processor;
  // Entries are inserted shift first, yet begin() must be the non-shift entry, so order comes from
  // the key and not from insertion.
  processor.layoutsByShortcut.emplace(ShortcutStruct{1, 0, 1, 0x4B}, u"second");
  processor.layoutsByShortcut.emplace(ShortcutStruct{1, 0, 0, 0x4B}, u"first");
  // The first file of a shortcut keeps it.
  processor.layoutsByShortcut.emplace(ShortcutStruct{1, 0, 0, 0x4B}, u"later");
  ASSERT_EQ(processor.layoutsByShortcut.size(), 2u);
  EXPECT_EQ(processor.layoutsByShortcut.begin()->second, u"first");
  EXPECT_EQ(processor.layoutsByShortcut.at(ShortcutStruct{1, 0, 1, 0x4B}), u"second");
}

}  // namespace
}  // namespace sulip
