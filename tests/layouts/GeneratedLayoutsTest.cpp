// The layouts and the typing script that ship in data/, loaded the way the
// program loads them.

#include <gtest/gtest.h>

#include <set>

#include "LayoutTestSupport.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;

class ShippedLayouts : public testing::LayoutFixture {
 protected:
  ShippedLayouts() {
    const fs::path data = fs::path(SULIP_SOURCE_DIR) / "data";
    fs::create_directories(layoutFolder());
    fs::create_directories(scriptPath().parent_path());
    for (const auto& entry : fs::directory_iterator(data / "layouts")) {
      if (entry.path().extension() == ".skbl") fs::copy_file(entry.path(), layoutFolder() / entry.path().filename());
    }
    fs::copy_file(data / "scripts" / "Traditional.sck", scriptPath());
    processor.loadLayouts(context);
    processor.parseScript(context, scriptPath().u16string(), true);
    currentScriptName = u"Traditional";
  }

  // Selects a layout and gives the outputs of one key.
  const KeyOutputs& key(const std::u16string& layout, const std::u16string& keyName) {
    if (currentLayoutName != layout) processor.selectLayout(context, layout);
    return currentLayout.mappings.at(keyName);
  }
  std::u16string keyClass(int slot, const std::u16string& keyName) {
    const auto found = currentLayout.keyClasses[slot].find(keyName);
    return found == currentLayout.keyClasses[slot].end() ? u"" : found->second;
  }
};

void expectOutputs(const KeyOutputs& outputs, const KeyOutputs& expected) {
  EXPECT_EQ(outputs.normal, expected.normal);
  EXPECT_EQ(outputs.shifted, expected.shifted);
  EXPECT_EQ(outputs.altGr, expected.altGr);
  EXPECT_EQ(outputs.shiftAltGr, expected.shiftAltGr);
}

TEST_F(ShippedLayouts, EveryLayoutRegistersWithItsOwnNameAndShortcut) {
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(terminationRequests, 0);
  EXPECT_EQ(processor.installedLayouts.size(), 8u);
  EXPECT_EQ(processor.layoutsByShortcut.size(), processor.installedLayouts.size());
  for (const auto& [shortcut, name] : processor.layoutsByShortcut) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // Only Ctrl with Alt or Shift and a letter other than P can select a layout.
    EXPECT_EQ(shortcut.ctrl, 1);
    EXPECT_TRUE(shortcut.alt || shortcut.shift);
    EXPECT_TRUE(shortcut.keycode >= 'A' && shortcut.keycode <= 'Z' && shortcut.keycode != 'P');
    EXPECT_EQ(processor.installedLayouts.at(name).shortcutText, u"Ctrl+Alt+" + std::u16string(1, shortcut.keycode));
  }
  EXPECT_EQ(processor.installedScripts.size(), 1u);
  EXPECT_TRUE(processor.installedScripts.contains(u"Traditional"));
}

TEST_F(ShippedLayouts, EveryLayoutLoadsAndEveryKeyTypesSomething) {
  std::set<std::u16string> keyNames;
  for (std::uint32_t code = 0; code < 256; ++code) {
    if (!LayoutScriptProcessor::keyName(code).empty()) keyNames.insert(LayoutScriptProcessor::keyName(code));
  }
  ASSERT_EQ(keyNames.size(), 52u);

  const auto layouts = processor.installedLayouts;
  for (const auto& [name, installed] : layouts) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    processor.selectLayout(context, name);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(currentLayoutName, name);
    EXPECT_EQ(currentLayout.encoding, u"Unicode");
    EXPECT_TRUE(currentLayout.scriptClassesActive);
    EXPECT_EQ(currentScriptName, u"Traditional");
    std::set<std::u16string> mapped;
    for (const auto& [keyName, outputs] : currentLayout.mappings) {
      mapped.insert(keyName);
      EXPECT_FALSE(outputs.normal.empty()) << std::string(keyName.begin(), keyName.end());
    }
    EXPECT_EQ(mapped, keyNames);
    // Enough classes for the typing engine to use them (it needs two).
    EXPECT_GE(currentLayout.keyClasses[0].size(), 2u);
  }
}

TEST_F(ShippedLayouts, OutputsFollowTheSymbolMaps) {
  // Probhat, four levels: a, Shift, AltGr, Shift+AltGr.
  expectOutputs(key(u"Probhat", u"A"), {u"\u09BE", u"\u0985", u"\u098C", u"\u09E0"});
  // A two-level key ignores AltGr.
  expectOutputs(key(u"Bornona", u"1"), {u"\u09E7", u"!", u"\u09E7", u"!"});
  // A one-level key types the same in every state.
  expectOutputs(key(u"Bangla India", u"1"), {u"\u09E7", u"\u09E7", u"\u09E7", u"\u09E7"});
  // An explicitly empty level types nothing.
  expectOutputs(key(u"Bangla National", u"G"), {u"\u09CD", u"\u0964", u"\u0965", u""});
  // The comma key's own comma comes through its escape.
  EXPECT_EQ(key(u"Bangla National", u"COMMA").normal, u",");
  // A key the symbol map leaves out keeps its US characters.
  expectOutputs(key(u"Bangla India", u"TILDE"), {u"`", u"~", u"", u""});
  expectOutputs(key(u"Bangla India", u"NumAdd"), {u"+", u"+", u"", u""});
}

TEST_F(ShippedLayouts, UnijoyFollowsItsInputMethod) {
  expectOutputs(key(u"Unijoy", u"J"), {u"\u0995", u"\u0996", u"", u""});
  expectOutputs(key(u"Unijoy", u"Z"), {u"\u09CD\u09B0", u"\u09CD\u09AF", u"", u"\u09E2"});
  // The rules leave "-" alone and the Alt rules become AltGr outputs.
  expectOutputs(key(u"Unijoy", u"MINUS"), {u"-", u"_", u"", u"\u09F9"});
  EXPECT_EQ(key(u"Unijoy", u"PERIOD").altGr, u"\u09BC");
  // The hasanta key's dead-key rules: hasanta and a vowel sign give the
  // vowel letter.
  ASSERT_TRUE(currentLayout.sequences.has_value());
  EXPECT_EQ(currentLayout.sequences->size(), 11u);
  EXPECT_EQ(currentLayout.sequences->get(u"\u09CD\u09BE"), u"\u0986");
  EXPECT_EQ(currentLayout.sequences->get(u"\u09CD\u09C7"), u"\u098F");
  EXPECT_EQ(currentLayout.sequences->get(u"\u09CD\u0964"), u"\u0965");
}

TEST_F(ShippedLayouts, TraditionalScriptClassesTheKeysOfUnijoy) {
  key(u"Unijoy", u"D");
  struct Case {
    int slot;
    std::u16string keyName;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {0, u"D", u"pending"},  // i-kar, typed before its consonant
      {0, u"C", u"pending"},  // e-kar
      {1, u"C", u"pending"},  // ai-kar
      {0, u"X", u"pending"},  // o-kar
      {1, u"X", u"pending"},  // au-kar
      {1, u"A", u"left"},     // reph, typed after its consonant
      {0, u"G", u"charex2"},  // hasanta
      {0, u"Z", u"charex1"},  // ra-phala
      {1, u"Z", u"charex1"},  // ya-phala
      {0, u"TILDE", u"exchar"},   // ZWNJ
      {1, u"TILDE", u"charex1"},  // ZWJ
      {0, u"F", u""},  // aa-kar: no class
      {0, u"J", u""},  // a consonant
      {0, u"S", u""},  // u-kar follows its consonant in writing too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyClass(c.slot, c.keyName), c.expected) << c.slot << " " << std::string(c.keyName.begin(), c.keyName.end());
  }
  // AltGr outputs get no class: Unijoy's AltGr+G is a hasanta too.
  EXPECT_TRUE(currentLayout.keyClasses[2].empty());
}

}  // namespace
}  // namespace sulip
