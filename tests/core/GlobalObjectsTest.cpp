/*
 * Checks how the shared state object is built: its starting values, how dataRoot comes from the
 * ProgramData environment variable, and the rule that globals() returns the newest live instance.
 * It also checks the order of the members, that the word stores are filled during construction,
 * and that the context views for the layout and encoding processors refer to its own fields.
 * GlobalObjects reads ProgramData when it is constructed, so each test sets that variable first.
 * Each test gets a fresh simulated desktop from the fixture.
 */
#include "core/GlobalObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/simulated/SimulatedDesktop.h"

namespace sulip {
namespace {

// Gives each test its own simulated desktop, whose environment and registry folder the
// GlobalObjects under test read.
class GlobalObjectsTest : public ::testing::Test {
 protected:
  platform::SimulatedDesktop desktop;
};

TEST_F(GlobalObjectsTest, StartsWithTheInitialValues) {
  // Set before construction because dataRoot is fixed when the object is built, and here it
  // becomes /data/Sulip.
  desktop.environment().set(u"ProgramData", u"/data");
  GlobalObjects g;
  EXPECT_EQ(g.currentScriptName, u"Default");
  EXPECT_EQ(g.currentLayoutName, u"Sulip Phonetic");
  EXPECT_EQ(g.converterEncodingName, u"Unicode");
  EXPECT_EQ(g.typingEncodingName, u"Unicode");
  EXPECT_EQ(g.appVersion, u"2025.3.23");
  EXPECT_EQ(g.dataRoot, u"/data/Sulip");
  // The phonetic layout is in force.
  EXPECT_FALSE(g.fixedLayoutActive);
  EXPECT_EQ(g.typingState, 0);
  EXPECT_TRUE(g.unicodeOutput);
  EXPECT_FALSE(g.modernSuggestionBar);
  EXPECT_EQ(g.altGrHeld, 0);
  EXPECT_EQ(g.shortcutState, ShortcutStruct{});
  EXPECT_EQ(g.settings, RegistrySettings{});
  EXPECT_EQ(g.pendingSettings, RegistrySettings{});
  EXPECT_TRUE(g.windowLanguageStates.empty());
  EXPECT_TRUE(g.suggestionPins.empty());
  EXPECT_THROW(g.dictionaryTrie.num_keys(), marisa::Exception);  // nothing loaded yet
  // An empty suggestion trie answers a look-up with no variants instead of throwing, unlike the
  // dictionary trie above.
  EXPECT_TRUE(g.suggestionTrie.lookupVariants("\xE0\xA6\x95").empty());
  EXPECT_TRUE(g.layoutProcessor.installedLayouts.empty());
  EXPECT_TRUE(g.encodingProcessor.typingEncodings.empty());
  EXPECT_EQ(g.instanceMutex, nullptr);
}

TEST_F(GlobalObjectsTest, DataRootJoinsProgramDataWithSulip) {
  const struct {
    std::u16string programData;
    std::u16string dataRoot;
  } cases[] = {
      {u"/x", u"/x/Sulip"},
      {u"/x/", u"/x/Sulip"},
      {u"/Program Data/\u0995", u"/Program Data/\u0995/Sulip"},
      {u"", u"/Sulip"},  // unset: at the root
  };
  // Each case sets or clears ProgramData and then reads dataRoot from a temporary. A trailing
  // slash, as in /x/, is not doubled and gives /x/Sulip. An unset variable leaves only /Sulip.
  for (const auto& c : cases) {
    if (c.programData.empty()) {
      desktop.environment().unset(u"ProgramData");
    } else {
      desktop.environment().set(u"ProgramData", c.programData);
    }
    EXPECT_EQ(GlobalObjects().dataRoot, c.dataRoot);
  }
}

TEST_F(GlobalObjectsTest, TheNewestSetIsCurrentUntilItGoes) {
  // With no GlobalObjects alive, globals() throws std::logic_error.
  EXPECT_THROW(globals(), std::logic_error);
  {
    GlobalObjects outer;
    EXPECT_EQ(&globals(), &outer);
    {
      GlobalObjects inner;
      EXPECT_EQ(&globals(), &inner);
    }
    EXPECT_EQ(&globals(), &outer);
  }
  EXPECT_THROW(globals(), std::logic_error);
}

TEST_F(GlobalObjectsTest, ObjectsAreBuiltInTheirFixedOrder) {
  // Members are constructed in declaration order and so lie at rising
  // addresses; destruction runs the other way.
  GlobalObjects g;
  const void* inOrder[] = {
      &g.currentLayout,      &g.currentScript,      &g.currentConverterEncoding,
      &g.currentTypingEncoding, &g.phoneticEngine,  &g.fixedLayoutProcessor,
      &g.userCandidates,     &g.builtinCandidates,  &g.numberWords,
      &g.settings,           &g.pendingSettings,    &g.currentScriptName,
      &g.currentLayoutName,  &g.converterEncodingName, &g.typingEncodingName,
      &g.appVersion,         &g.dataRoot,           &g.layoutProcessor,
      &g.encodingProcessor,  &g.windowLanguageStates, &g.suggestionPins,
      &g.dictionaryTrie,     &g.suggestionTrie,
  };
  // Checking each neighbouring pair proves the whole chain, and the streamed index names the first
  // pair out of order. Reordering the member declarations changes the build order and fails here.
  for (std::size_t i = 1; i < std::size(inOrder); ++i) {
    EXPECT_LT(static_cast<const char*>(inOrder[i - 1]), static_cast<const char*>(inOrder[i])) << i;
  }
}

TEST_F(GlobalObjectsTest, WordStoresAreFilledWhileTheSetIsBuilt) {
  // ProgramData points into the simulated registry's folder, a real directory, so the
  // learned-words file can be written with std::filesystem.
  const std::filesystem::path programData = desktop.registry().folder() / "ProgramData";
  desktop.environment().set(u"ProgramData", programData.u16string());
  {
    GlobalObjects g;  // no learned-words file yet
    EXPECT_TRUE(g.userCandidates.pairs().empty());
    // The built-in candidates are present even with no user files under the data root.
    EXPECT_GT(g.builtinCandidates.size(), 0u);
  }
  // The learned-words file lives at <dataRoot>/Dictionaries/User/user_candidates.map. A one-entry
  // JSON object written there with a CRLF ending is loaded by the next set that is constructed.
  const std::filesystem::path folder = programData / "Sulip" / "Dictionaries" / "User";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "user_candidates.map") << "{\"ami\":\"\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF\"}\r\n";
  GlobalObjects g;
  EXPECT_EQ(g.userCandidates.getCandidate("ami"), "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF");
}

TEST_F(GlobalObjectsTest, ProcessorContextsPointAtTheSharedObjects) {
  desktop.environment().set(u"ProgramData", u"/data");
  GlobalObjects g;
  // The layout context holds references into g: the addresses match, so writes made through it
  // land in the shared fields.
  const LayoutScriptContext layouts = g.layoutContext();
  EXPECT_EQ(layouts.dataRoot, std::filesystem::path("/data/Sulip"));
  EXPECT_EQ(&layouts.currentLayout, &g.currentLayout);
  EXPECT_EQ(&layouts.currentLayoutName, &g.currentLayoutName);
  EXPECT_EQ(&layouts.currentScript, &g.currentScript);
  EXPECT_EQ(&layouts.currentScriptName, &g.currentScriptName);
  // showLayoutName is bound only after layoutContext() was taken, yet the context's call still
  // reaches it. The context therefore forwards to g.targets when it is called, not when it is
  // taken.
  std::u16string shown;
  g.targets.showLayoutName = [&](std::u16string_view caption) { shown = caption; };
  layouts.showLayoutName(u"Khoj");  // the bar set later is the one shown on
  EXPECT_EQ(shown, u"Khoj");

  // The encoding view likewise refers to g's data root, its typing encoding name and the current
  // layout's scriptClassesActive flag.
  const EncodingGlobals encodings = g.encodingGlobals();
  EXPECT_EQ(&encodings.dataRoot, &g.dataRoot);
  EXPECT_EQ(&encodings.typingEncodingName, &g.typingEncodingName);
  EXPECT_EQ(&encodings.scriptClassesActive, &g.currentLayout.scriptClassesActive);
}

TEST_F(GlobalObjectsTest, UnregisteredLayoutsAndEncodingsAreRefused) {
  // ProgramData is set to the bare registry folder, where no layout or encoding is registered.
  desktop.environment().set(u"ProgramData", desktop.registry().folder().u16string());
  GlobalObjects g;
  // An unknown layout name makes selectLayout throw std::out_of_range. An unknown encoding makes
  // selectTypingEncoding return false and leaves the Unicode name in place.
  EXPECT_THROW(g.targets.selectLayout(u"Khoj"), std::out_of_range);
  EXPECT_FALSE(g.targets.selectTypingEncoding(u"Sulip"));
  EXPECT_EQ(g.typingEncodingName, u"Unicode");
}

}  // namespace
}  // namespace sulip
