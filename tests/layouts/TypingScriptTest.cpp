/*
 * Tests how the processor registers typing-script files and loads them by name. A call to
 * parseScript records a name-to-path entry in installedScripts and fills workingScript, but it
 * does not touch the current script. loadScriptByName later reads the registered file in full and,
 * only on success, replaces currentScript and currentScriptName. When parseScript is given true, a
 * file it cannot read also raises a termination request; when it is given false, that failure is
 * silent. The final test follows the loaded lists into a layout's key classes.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;
using testing::LayoutFixture;
using testing::scriptJson;

// List values for scriptJson. The two comma-separated entries of "post" serve the later tests as
// the marker that this script is still the one loaded.
constexpr std::string_view kLists = R"("left": "l", "post": "p,q", "joiner": "j", "zstart": "s", "zend": "e")";

using TypingScript = LayoutFixture;

// A scan needs only data[0].name. A second file with an already-registered name does not replace
// the first file's path.
TEST_F(TypingScript, ScanRegistersTheNameOnlyAndTheFirstFileKeepsIt) {
  const fs::path first = write("Scripts/Traditional.sck", scriptJson("Traditional", kLists));
  // The scan reads nothing but the name: no "script", no "language".
  const fs::path second = write("Scripts/other.sck", R"({"data": [{"name": "Traditional"}]})");
  const fs::path lean = write("Scripts/lean.sck", R"({"data": [{"name": "Lean"}]})");
  // Each parseScript call here passes true, as at start-up, and all three succeed without
  // termination requests.
  EXPECT_TRUE(processor.parseScript(context, first.u16string(), true));
  EXPECT_TRUE(processor.parseScript(context, second.u16string(), true));
  EXPECT_TRUE(processor.parseScript(context, lean.u16string(), true));

  // The duplicate name "Traditional" from the second file is ignored: the path of the first file
  // stays registered.
  EXPECT_EQ(processor.installedScripts.at(u"Traditional"), first.u16string());
  EXPECT_EQ(processor.installedScripts.at(u"Lean"), lean.u16string());
  // workingScript reflects the last file parsed, whichever name it registered.
  EXPECT_EQ(processor.workingScript.currentName, u"Lean");
  EXPECT_EQ(processor.workingScript.currentPath, lean.u16string());
  // Scanning leaves the current script exactly as the fixture set it.
  EXPECT_EQ(currentScriptName, u"Default");
  EXPECT_EQ(currentScript.name, u"");
  EXPECT_EQ(terminationRequests, 0);

  // Its full load needs the rest and fails quietly.
  EXPECT_FALSE(processor.loadScriptByName(context, u"Lean"));
  // A failed full load leaves the current name and model untouched.
  EXPECT_EQ(currentScriptName, u"Default");
  EXPECT_EQ(currentScript.name, u"");
}

// Only data[0] and script[0] are read; the second entries and the extra "other" key are ignored.
TEST_F(TypingScript, FullLoadMakesTheScriptCurrent) {
  const fs::path path = write("Scripts/Traditional.sck",
                              R"({"data": [{"name": "Traditional", "language": "Bangla", "encoding": "Unicode"},
                                           {"name": "Second"}],
                                  "script": [{"left": "l", "post": "p,q", "joiner": 7, "zstart": ["s"],
                                              "zend": "e", "left": "ignored"},
                                             {"left": "x"}],
                                  "other": true})");
  // The scan must register the name first, because loadScriptByName looks the path up in
  // installedScripts.
  ASSERT_TRUE(processor.parseScript(context, path.u16string(), true));
  ASSERT_TRUE(processor.loadScriptByName(context, u"Traditional"));

  EXPECT_EQ(currentScriptName, u"Traditional");
  EXPECT_EQ(currentScript.name, u"Traditional");
  EXPECT_EQ(currentScript.currentName, u"Traditional");
  EXPECT_EQ(currentScript.path, path.u16string());
  EXPECT_EQ(currentScript.currentPath, path.u16string());
  EXPECT_EQ(currentScript.language, u"Bangla");
  EXPECT_EQ(currentScript.currentLanguage, u"Bangla");
  EXPECT_EQ(currentScript.encoding, u"Unicode");
  EXPECT_EQ(currentScript.currentEncoding, u"Unicode");
  EXPECT_EQ(currentScript.lists.left, u"l");
  EXPECT_EQ(currentScript.lists.post, u"p,q");
  // A numeric list value is read as its text, so joiner 7 becomes "7".
  EXPECT_EQ(currentScript.lists.joiner, u"7");
  // An array value gives an empty list instead of failing the load.
  EXPECT_EQ(currentScript.lists.zstart, u"");
  // The repeated "left" key does not override the first value, which is why left is still "l".
  EXPECT_EQ(currentScript.lists.zend, u"e");
  // "Second" in data[1] was never registered.
  EXPECT_EQ(processor.installedScripts.size(), 1u);
}

TEST_F(TypingScript, UnregisteredNamesLoadNothing) {
  useScript(kLists);
  currentScriptName = u"Default";
  // Lookup is exact: it ignores neither case nor trailing spaces, and "Default" and the empty name
  // are not registered.
  for (const char16_t* name : {u"Default", u"", u"traditional", u"Traditional "}) {
    EXPECT_FALSE(processor.loadScriptByName(context, name));
    EXPECT_EQ(currentScriptName, u"Default");
    EXPECT_EQ(currentScript.name, u"");
  }
}

TEST_F(TypingScript, AMissingFileEndsTheProgramOnlyAtTheStartUpScan) {
  // The flag true turns an unreadable file into one termination request, and nothing is
  // registered.
  EXPECT_FALSE(processor.parseScript(context, scriptPath().u16string(), true));
  EXPECT_EQ(terminationRequests, 1);
  EXPECT_TRUE(processor.installedScripts.empty());

  useScript(kLists);
  ASSERT_TRUE(processor.loadScriptByName(context, u"Traditional"));
  const TypingScriptModel loaded = currentScript;
  fs::remove(scriptPath());
  EXPECT_FALSE(processor.loadScriptByName(context, u"Traditional"));
  // With false, the same missing file fails quietly: no new request and no message box.
  EXPECT_FALSE(processor.parseScript(context, scriptPath().u16string(), false));
  EXPECT_EQ(terminationRequests, 1);
  // The model loaded before the file was removed stays current.
  EXPECT_EQ(currentScript.lists.post, loaded.lists.post);
  EXPECT_EQ(currentScriptName, u"Traditional");
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(TypingScript, APathTheFileSystemCannotSpellIsAMissingFile) {
  useScript(kLists);
  ASSERT_TRUE(processor.loadScriptByName(context, u"Traditional"));
  // A lone surrogate has no form in the file system's encoding.
  const std::u16string path = scriptPath().u16string() + char16_t{0xD800};
  bool result = true;
  // The conversion failure must come back as false, not escape as an exception, for both flag
  // values.
  EXPECT_NO_THROW(result = processor.parseScript(context, path, true));
  EXPECT_FALSE(result);
  EXPECT_EQ(terminationRequests, 1);
  EXPECT_NO_THROW(result = processor.parseScript(context, path, false));
  EXPECT_FALSE(result);
  EXPECT_EQ(terminationRequests, 1);
  // The earlier registration survives both failed calls.
  EXPECT_EQ(processor.installedScripts.size(), 1u);
  EXPECT_EQ(currentScript.lists.post, u"p,q");
}

TEST_F(TypingScript, FailedFullLoadsChangeNothingCurrent) {
  // Each text is either unparsable, has the wrong shape at the root or in data or script, or lacks
  // one of name, language, encoding, script or a list key such as zend or left.
  const std::string cases[] = {
      "",
      "{",
      "[]",
      R"({"script": [{}]})",
      R"({"data": [], "script": [{}]})",
      R"({"data": {"name": "Traditional"}})",
      R"({"data": ["Traditional"]})",
      R"({"data": [{"name": "Traditional", "encoding": ""}], "script": [{}]})",
      R"({"data": [{"name": "Traditional", "language": ""}], "script": [{}]})",
      R"({"data": [{"name": "Traditional", "language": "", "encoding": ""}]})",
      R"({"data": [{"name": "Traditional", "language": "", "encoding": ""}], "script": []})",
      R"({"data": [{"name": "Traditional", "language": "", "encoding": ""}], "script": {}})",
      R"({"data": [{"name": "Traditional", "language": "", "encoding": ""}],
          "script": [{"left": "", "post": "", "joiner": "", "zstart": ""}]})",
      R"({"data": [{"name": "Traditional", "language": "", "encoding": ""}],
          "script": [{"post": "", "joiner": "", "zstart": "", "zend": ""}]})",
  };
  useScript(kLists);
  ASSERT_TRUE(processor.loadScriptByName(context, u"Traditional"));
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    write("Scripts/Traditional.sck", text);
    // A sentinel name, so any write by the failed load would show.
    currentScriptName = u"Before";
    EXPECT_FALSE(processor.loadScriptByName(context, u"Traditional"));
    EXPECT_EQ(currentScriptName, u"Before");
    EXPECT_EQ(currentScript.lists.post, u"p,q");
  }
  // Failed loads neither register new names nor request termination.
  EXPECT_EQ(processor.installedScripts.size(), 1u);
  EXPECT_EQ(terminationRequests, 0);
}

// With every list empty, no mapped key falls into a class, even though script classes are active
// for the layout.
TEST_F(TypingScript, EmptyListsLoadAndGiveNoClass) {
  useScript(R"("left": "", "post": "", "joiner": "", "zstart": "", "zend": "")");
  writeLayout("t.skbl", testing::layoutJson("T", 'T', R"("mappings": [{"A": "a,b,c,d", "B": ",,,"}], "sequences": [])"));
  processor.loadLayouts(context);
  processor.selectLayout(context, u"T");
  EXPECT_TRUE(currentLayout.scriptClassesActive);
  EXPECT_TRUE(currentLayout.keyClasses[0].empty());
  EXPECT_TRUE(currentLayout.keyClasses[1].empty());
}

}  // namespace
}  // namespace sulip
