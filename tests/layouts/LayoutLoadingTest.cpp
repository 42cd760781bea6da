/*
 * Checks how LayoutScriptProcessor registers, loads, selects and uninstalls layout files, using
 * the folders and shared state that LayoutFixture provides. Most tests write layout JSON (and
 * often a script) to disk, call loadLayouts to register the files, then call selectLayout to parse
 * one by its layout name. They then inspect currentLayout, currentLayoutName, captions and the
 * load error count. The expected key classes come from matching each mapping output against the
 * script's lists, so the tests also serve as worked examples of that matching, and failed loads
 * are checked to leave the previous layout untouched.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "LayoutTestSupport.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;
using testing::layoutJson;
using testing::LayoutFixture;

// Adds a one-call load path and a short accessor for the per-slot class maps on top of the shared
// fixture.
class LayoutLoading : public LayoutFixture {
 protected:
  // Registers and fully loads one layout file holding `members`.
  void load(const std::string& members, std::string_view encoding = "Unicode") {
    // The 'T' argument is what later shows up as the shortcut "Ctrl+Alt+T".
    writeLayout("test.skbl", layoutJson("Test", 'T', members, encoding));
    processor.loadLayouts(context);
    // Selection goes by the layout name inside the JSON, not by the file name.
    processor.selectLayout(context, u"Test");
  }
  // Slot 0 holds normal outputs and slot 1 shifted ones, matching the order of the comma-separated
  // parts in a mapping.
  const std::map<std::u16string, std::u16string>& classes(int slot) { return currentLayout.keyClasses[slot]; }
};

TEST_F(LayoutLoading, FullLoadMakesTheLayoutCurrent) {
  load(R"("mappings": [{"A": "\u09BE,\u0986,\u098B,\u09E0", "COMMA": "[comma],<,,"},
                       {"B": "a,b,c", "A": "x,y,z,w"},
                       {"B": "p,q,r,s", "SEMICOLON": " ; , : ,,"}],
          "sequences": [{"\u09CD\u09BE": "\u0986", "ab": "1"}, {"\u09CD\u09BE": "\u0986\u0986"}])");

  // Nothing lands in boxTexts on a clean load.
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(currentLayoutName, u"Test");
  EXPECT_EQ(captions, std::vector<std::u16string>{u"Test"});
  EXPECT_EQ(currentLayout.name, u"Test");
  EXPECT_EQ(currentLayout.displayName, u"Test");
  EXPECT_EQ(currentLayout.developer, u"Tester");
  EXPECT_EQ(currentLayout.encoding, u"Unicode");
  EXPECT_EQ(currentLayout.path, (layoutFolder() / "test.skbl").u16string());
  EXPECT_EQ(currentLayout.shortcutText, u"Ctrl+Alt+T");

  const auto& mappings = currentLayout.mappings;
  ASSERT_EQ(mappings.size(), 4u);
  EXPECT_EQ(mappings.at(u"A").normal, u"\u09BE");
  EXPECT_EQ(mappings.at(u"A").shiftAltGr, u"\u09E0");
  // The four parts split on commas: "[comma]" becomes ",", "<" stays, and the last two are empty.
  EXPECT_EQ(mappings.at(u"COMMA").normal, u",");
  EXPECT_EQ(mappings.at(u"COMMA").shifted, u"<");
  // The first entry of a key name keeps its outputs, even a wrong one.
  EXPECT_EQ(mappings.at(u"B").normal, u"");
  EXPECT_EQ(mappings.at(u"B").shiftAltGr, u"");
  // Spaces around the parts are kept, so " ; , : ,," yields " ; " and " : ".
  EXPECT_EQ(mappings.at(u"SEMICOLON").normal, u" ; ");
  EXPECT_EQ(mappings.at(u"SEMICOLON").shifted, u" : ");

  ASSERT_TRUE(currentLayout.sequences.has_value());
  // Sequences behave differently from mappings: the later object replaces the value of a repeated
  // key, while the key keeps its first position, so the first key's value becomes the doubled one
  // and "ab" is still second.
  ASSERT_EQ(currentLayout.sequences->size(), 2u);
  EXPECT_EQ(currentLayout.sequences->key(0), u"\u09CD\u09BE");
  EXPECT_EQ(currentLayout.sequences->value(0), u"\u0986\u0986");
  EXPECT_EQ(currentLayout.sequences->key(1), u"ab");
  // "Default" is in force: no classes.
  EXPECT_FALSE(currentLayout.scriptClassesActive);
  EXPECT_TRUE(classes(0).empty());
}

TEST_F(LayoutLoading, EmptyMappingsAndSequencesGiveAValidEmptyLayout) {
  load(R"("mappings": [], "sequences": [])");
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(currentLayoutName, u"Test");
  EXPECT_TRUE(currentLayout.mappings.empty());
  ASSERT_TRUE(currentLayout.sequences.has_value());
  EXPECT_TRUE(currentLayout.sequences->empty());
}

TEST_F(LayoutLoading, AFailingLoadKeepsTheCurrentLayoutWhole) {
  // The script gives a class to "l" and "p", so A's classes are not empty and their survival can
  // be compared.
  useScript(R"("left": "l", "post": "p", "joiner": "", "zstart": "", "zend": "")");
  writeLayout("a.skbl", layoutJson("A", 'A', R"("mappings": [{"Q": "p,a,,", "W": "l,b,,"}],
                                                "sequences": [{"ab": "X"}])"));
  // B gets as far as its mappings before its missing sequences fail it.
  writeLayout("b.skbl", layoutJson("B", 'B', R"("mappings": [{"Q": "z,z,z,z", "E": "l,l,,"}])"));
  // C fails because its "mappings" is an object instead of an array.
  writeLayout("c.skbl", layoutJson("C", 'C', R"("mappings": {}, "sequences": [])"));
  processor.loadLayouts(context);
  processor.selectLayout(context, u"A");
  // A copy is taken after A loads, so later failures can be compared against it.
  const KeyboardLayoutModel before = currentLayout;
  ASSERT_EQ(currentLayoutName, u"A");

  for (const char16_t* name : {u"B", u"C"}) {
    processor.selectLayout(context, name);
    EXPECT_EQ(currentLayoutName, u"A");
    EXPECT_EQ(currentLayout.name, u"A");
    EXPECT_EQ(currentLayout.mappings.at(u"Q").normal, u"p");
    EXPECT_FALSE(currentLayout.mappings.contains(u"E"));
    EXPECT_EQ(currentLayout.keyClasses, before.keyClasses);
    ASSERT_TRUE(currentLayout.sequences.has_value());
    EXPECT_EQ(currentLayout.sequences->get(u"ab"), u"X");
  }
  EXPECT_EQ(loadErrorCount(), 2u);
  // A caption is added only by a successful selection.
  EXPECT_EQ(captions, std::vector<std::u16string>{u"A"});
  // Only the working record holds the partial layout.
  EXPECT_EQ(processor.workingLayout.name, u"C");
}

TEST_F(LayoutLoading, ClassesComeFromTheScriptListsInTheirOrder) {
  // "b" stands in post and left; "s" is a shifted output in joiner; "e" is
  // in zend only; "z" in zstart.
  useScript(R"("left": "b,l", "post": "a,b", "joiner": "s", "zstart": "z", "zend": "e")");
  load(R"("mappings": [{"A": "a,x,,", "B": "b,b,,", "L": "l,s,,", "Z": "z,q,z,z",
                        "G": "x,y,a,a"},
                       {"D": "q,q,,", "D": "e,e,,"},
                       {"E": "q,q,,"}, {"E": "e,s,,"}],
          "sequences": [])");

  EXPECT_TRUE(currentLayout.scriptClassesActive);
  const std::map<std::u16string, std::u16string> normal = {
      {u"A", u"pending"}, {u"B", u"pending"}, {u"L", u"left"},
      {u"Z", u"exchar"},  {u"D", u"charex1"}, {u"E", u"charex1"}};
  const std::map<std::u16string, std::u16string> shifted = {
      {u"B", u"pending"}, {u"L", u"charex2"}, {u"D", u"charex1"}, {u"E", u"charex2"}};
  EXPECT_EQ(classes(0), normal);
  EXPECT_EQ(classes(1), shifted);
  // G's third and fourth outputs "a" would match post, but only slots 0 and 1 ever get classes.
  EXPECT_TRUE(currentLayout.keyClasses[2].empty());
  EXPECT_TRUE(currentLayout.keyClasses[3].empty());
  // "E" and "D" (repeated within one object) keep their first outputs
  // although their classes came from the second entries.
  EXPECT_EQ(currentLayout.mappings.at(u"E").normal, u"q");
  EXPECT_EQ(currentLayout.mappings.at(u"D").normal, u"q");
}

TEST_F(LayoutLoading, AClassOnceGivenIsNotReplacedByALaterEntry) {
  useScript(R"("left": "y", "post": "x", "joiner": "", "zstart": "", "zend": "")");
  load(R"("mappings": [{"K": "y,y,,"}, {"K": "x,x,,"}], "sequences": [])");
  EXPECT_EQ(classes(0).at(u"K"), u"left");
  // "y" is in left and "x" in post; the second entry's "pending" does not replace "left" in either
  // slot.
  EXPECT_EQ(classes(1).at(u"K"), u"left");
}

TEST_F(LayoutLoading, AnEmptyListElementClassesEveryKeyWithAnEmptyOutput) {
  useScript(R"("left": "", "post": "", "joiner": "j,,k", "zstart": "", "zend": "t,")");
  // The empty element in "j,,k" makes an empty output match joiner; zend's "t," has one too, yet
  // "charex2" wins.
  load(R"("mappings": [{"A": "a,,,", "B": "bad", "C": "c,c,,"}], "sequences": [])");
  EXPECT_FALSE(classes(0).contains(u"A"));
  // A's shifted output is empty, while its normal output "a" matches no list.
  EXPECT_EQ(classes(1).at(u"A"), u"charex2");
  // A wrong part count gives four empty outputs, which match in both slots.
  EXPECT_EQ(classes(0).at(u"B"), u"charex2");
  EXPECT_EQ(classes(1).at(u"B"), u"charex2");
  EXPECT_FALSE(classes(0).contains(u"C"));
}

TEST_F(LayoutLoading, ClassesNeedAScriptAndAUnicodeLayout) {
  struct Case {
    std::string_view encoding;
    std::u16string scriptName;
  };
  // Each case shows one way to miss the rule: the encoding check needs "Unicode" with that exact
  // case, and the script name must not be "Default", empty or the name of an absent file.
  const Case cases[] = {{"unicode", u"Traditional"}, {"Bijoy", u"Traditional"}, {"Unicode", u"Default"},
                        {"Unicode", u""}, {"Unicode", u"Missing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding));
    // A fresh processor avoids state left by the fixture's own processor.
    LayoutScriptProcessor fresh;
    write(fs::path("Scripts") / "Traditional.sck",
          testing::scriptJson("Traditional", R"("left": "", "post": "a", "joiner": "", "zstart": "", "zend": "")"));
    // Checks that the script file parses, so the missing classes cannot come from a broken file.
    ASSERT_TRUE(fresh.parseScript(context, scriptPath().u16string(), true));
    // A sign that nothing reloads the script: its name stays empty.
    currentScript = TypingScriptModel{};
    currentScriptName = c.scriptName;
    const std::string json = layoutJson("Test", 'T', R"("mappings": [{"A": "a,a,,"}], "sequences": [])", c.encoding);
    fresh.parseLayout(context, writeLayout("test.skbl", json).u16string(), false);

    EXPECT_EQ(currentLayoutName, u"Test");
    EXPECT_FALSE(currentLayout.scriptClassesActive);
    EXPECT_TRUE(currentLayout.keyClasses[0].empty());
    EXPECT_TRUE(currentLayout.keyClasses[1].empty());
    // The script name the case set must survive the load unchanged.
    EXPECT_EQ(currentScriptName, c.scriptName);
    EXPECT_EQ(currentScript.name, u"");
  }
  // None of these cases produces a message box text, the missing script included.
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(LayoutLoading, EveryUnicodeLoadReloadsTheScript) {
  useScript(R"("left": "", "post": "a", "joiner": "", "zstart": "", "zend": "")");
  load(R"("mappings": [{"A": "a,a,,", "B": "b,b,,"}], "sequences": [])");
  EXPECT_EQ(classes(0).at(u"A"), u"pending");
  EXPECT_EQ(currentScript.lists.post, u"a");

  // Rewriting the file without calling loadLayouts again shows that selection rereads the script
  // from disk.
  write(fs::path("Scripts") / "Traditional.sck",
        testing::scriptJson("Traditional", R"("left": "", "post": "b", "joiner": "", "zstart": "", "zend": "")"));
  processor.selectLayout(context, u"Test");
  EXPECT_EQ(currentScript.lists.post, u"b");
  // With post now "b", A loses its class and B gains it.
  EXPECT_FALSE(classes(0).contains(u"A"));
  EXPECT_EQ(classes(0).at(u"B"), u"pending");
}

TEST_F(LayoutLoading, TheScriptIsReloadedBeforeTheMappingsAreChecked) {
  useScript(R"("left": "", "post": "a", "joiner": "", "zstart": "", "zend": "")");
  // The empty members string leaves out both mappings and sequences, so the load fails.
  writeLayout("lean.skbl", layoutJson("Lean", 'L', ""));
  processor.loadLayouts(context);
  processor.selectLayout(context, u"Lean");
  EXPECT_EQ(loadErrorCount(), 1u);
  // The layout stays at the fixture's starting name, yet the script was read before the failure.
  EXPECT_EQ(currentLayoutName, u"Sulip Phonetic");
  EXPECT_EQ(currentScript.name, u"Traditional");
  EXPECT_EQ(currentScript.lists.post, u"a");
}

TEST_F(LayoutLoading, AScriptRemovedWhileRunningLoadsTheLayoutWithoutClasses) {
  useScript(R"("left": "", "post": "a", "joiner": "", "zstart": "", "zend": "")");
  load(R"("mappings": [{"A": "a,a,,"}], "sequences": [])");
  ASSERT_TRUE(currentLayout.scriptClassesActive);

  fs::remove(scriptPath());
  processor.selectLayout(context, u"Test");
  // A script file that is gone is neither fatal nor reported; the layout simply loads without
  // classes.
  EXPECT_EQ(terminationRequests, 0);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(currentLayoutName, u"Test");
  EXPECT_FALSE(currentLayout.scriptClassesActive);
  EXPECT_TRUE(classes(0).empty());
  EXPECT_EQ(currentScriptName, u"Traditional");
}

TEST_F(LayoutLoading, SelectingNeedsARegisteredName) {
  writeLayout("test.skbl", layoutJson("Test"));
  processor.loadLayouts(context);
  // The starting layout name is not a registered one, so selecting it throws out_of_range like any
  // unknown name.
  EXPECT_THROW(processor.selectLayout(context, u"Sulip Phonetic"), std::out_of_range);
  // Matching is case-sensitive and goes by layout name, so the file name "test" does not match.
  EXPECT_THROW(processor.selectLayout(context, u"test"), std::out_of_range);
  EXPECT_EQ(currentLayoutName, u"Sulip Phonetic");
  EXPECT_TRUE(boxTexts().empty());

  // A registered layout whose file went away fails in its load.
  fs::remove(layoutFolder() / "test.skbl");
  // A registered name whose file has vanished counts as a load error instead of throwing.
  EXPECT_NO_THROW(processor.selectLayout(context, u"Test"));
  EXPECT_EQ(loadErrorCount(), 1u);
  EXPECT_EQ(currentLayoutName, u"Sulip Phonetic");
}

TEST_F(LayoutLoading, UninstallRenamesTheFileOnce) {
  const fs::path path = writeLayout("test.skbl", layoutJson("Test"));
  processor.loadLayouts(context);
  // Only registered names are accepted; an unknown one throws.
  EXPECT_THROW(processor.deleteLayout(u"Other"), std::out_of_range);

  EXPECT_TRUE(processor.deleteLayout(u"Test"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::exists(layoutFolder() / "test.skbl.deleted"));
  // The registration stays for the run; the second uninstall finds no file.
  EXPECT_TRUE(processor.installedLayouts.contains(u"Test"));
  // With the file already renamed, the second call reports false instead of throwing.
  EXPECT_FALSE(processor.deleteLayout(u"Test"));
  EXPECT_TRUE(boxTexts().empty());

  // A file left from an earlier uninstall is never replaced: the layout
  // installed again and uninstalled again is kept beside it.
  writeLayout("test.skbl", layoutJson("Test", 'Q'));
  EXPECT_TRUE(processor.deleteLayout(u"Test"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_NE(testing::readText(layoutFolder() / "test.skbl.deleted").find("75"), std::string::npos);
  // When ".deleted" is taken, the next rename uses the ".2" suffix.
  EXPECT_NE(testing::readText(layoutFolder() / "test.skbl.deleted.2").find("81"), std::string::npos);

  // The next start no longer registers it.
  fs::remove(path);
  LayoutScriptProcessor nextStart;
  nextStart.loadLayouts(context);
  // Files ending in ".deleted" are not registered on a new start.
  EXPECT_TRUE(nextStart.installedLayouts.empty());
}

}  // namespace
}  // namespace sulip
