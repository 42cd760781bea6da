/*
 * Tests how LayoutScriptProcessor registers layout files found under the fixture's data root.
 * loadLayouts scans the folder, while parseLayout is called directly on one file with a fresh
 * processor for each case; both fill installedLayouts and layoutsByShortcut. Each test writes
 * files through the fixture, runs a scan, then checks the two maps and the simulated desktop's
 * message-box log. Where it matters, a test also checks that the current layout name and the
 * captions stay as the fixture set them. Failures are counted with loadErrorCount, so one broken
 * file must give exactly one box while the other files still register.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LayoutTestSupport.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;
using testing::layoutJson;
using testing::LayoutFixture;

using LayoutRegistration = LayoutFixture;

TEST_F(LayoutRegistration, NoFolderOrEmptyFolderRegistersNothingSilently) {
  // The scan runs once before the folder exists and once after it is created empty, and neither
  // run may add an entry or show a box.
  processor.loadLayouts(context);
  fs::create_directories(layoutFolder());
  processor.loadLayouts(context);
  EXPECT_TRUE(processor.installedLayouts.empty());
  EXPECT_TRUE(processor.layoutsByShortcut.empty());
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(LayoutRegistration, RegistersNamePathShortcutAndShortcutText) {
  // layoutJson always writes ctrl and alt as true, shift as false and the letter's char value as
  // keycode, so 'K' registers as {1, 1, 0, 'K'} with the text Ctrl+Alt+K.
  const fs::path path = writeLayout("national.skbl", layoutJson("National", 'K'));
  processor.loadLayouts(context);

  ASSERT_EQ(processor.installedLayouts.size(), 1u);
  const InstalledLayout& installed = processor.installedLayouts.at(u"National");
  // The registered path is the full path that writeLayout returned, compared as UTF-16.
  EXPECT_EQ(installed.path, path.u16string());
  EXPECT_EQ(installed.shortcutText, u"Ctrl+Alt+K");
  EXPECT_EQ(processor.layoutsByShortcut.at(ShortcutStruct{1, 1, 0, 'K'}), u"National");
  EXPECT_TRUE(boxTexts().empty());
  // The scan changes nothing that is current.
  EXPECT_EQ(currentLayoutName, u"Sulip Phonetic");
  EXPECT_TRUE(captions.empty());
}

TEST_F(LayoutRegistration, ListingSkipsFoldersAndOtherNamesButTakesHiddenFiles) {
  // Only .hidden.skbl and UPPER.SKBL are expected to register. So the extension check ignores case
  // and a leading dot does not hide a file, while the trailing .deleted, the .txt name and a
  // directory named like a layout are all skipped.
  writeLayout(".hidden.skbl", layoutJson("Hidden", 'H'));
  writeLayout("UPPER.SKBL", layoutJson("Upper", 'U'));
  writeLayout("old.skbl.deleted", layoutJson("Deleted", 'D'));
  writeLayout("notes.txt", layoutJson("Text", 'T'));
  fs::create_directories(layoutFolder() / "folder.skbl");
  processor.loadLayouts(context);

  std::vector<std::u16string> names;
  for (const auto& [name, installed] : processor.installedLayouts) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Hidden", u"Upper"}));
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(LayoutRegistration, FirstFileInListingOrderKeepsANameOrAShortcut) {
  // Listed case-insensitively: a, B, c.
  const fs::path first = writeLayout("a.skbl", layoutJson("Same", 'K'));
  writeLayout("B.skbl", layoutJson("Same", 'J'));
  writeLayout("c.skbl", layoutJson("Other", 'K'));
  processor.loadLayouts(context);

  // Two names register because the second "Same" file does not replace the first, so its path and
  // shortcut text stay those of a.skbl.
  EXPECT_EQ(processor.installedLayouts.size(), 2u);
  EXPECT_EQ(processor.installedLayouts.at(u"Same").path, first.u16string());
  EXPECT_EQ(processor.installedLayouts.at(u"Same").shortcutText, u"Ctrl+Alt+K");
  EXPECT_TRUE(processor.installedLayouts.contains(u"Other"));
  // The second "Same" still brings its new shortcut, which selects the first
  // file's layout; "Other" lost its shortcut to the first file.
  EXPECT_EQ(processor.layoutsByShortcut.at(ShortcutStruct{1, 1, 0, 'J'}), u"Same");
  EXPECT_EQ(processor.layoutsByShortcut.at(ShortcutStruct{1, 1, 0, 'K'}), u"Same");
  // Exactly two shortcut entries exist: J from B.skbl and K from a.skbl. c.skbl's K was already
  // taken, so "Other" is installed with no shortcut entry that selects it.
  EXPECT_EQ(processor.layoutsByShortcut.size(), 2u);
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(LayoutRegistration, EachBrokenFileShowsOneBoxAndTheOthersStillRegister) {
  const fs::path fixtures = fs::path(SULIP_TEST_FIXTURES) / "layouts";
  for (const char* name : {"broken-json.skbl", "bad-keycode.skbl", "no-shortcut.skbl"}) {
    // create_directories runs inside the loop so the folder exists before the first copy; the
    // later calls find it already there.
    fs::create_directories(layoutFolder());
    fs::copy_file(fixtures / name, layoutFolder() / name);
  }
  writeLayout("good.skbl", layoutJson("Good", 'G'));
  processor.loadLayouts(context);

  EXPECT_EQ(loadErrorCount(), 3u);
  EXPECT_EQ(boxTexts().size(), 3u);
  // Every box shown by the scan must carry exactly platform::mb::kOk as its flags.
  for (const auto& shown : desktop.messageBoxes().log()) EXPECT_EQ(shown.flags, platform::mb::kOk);
  ASSERT_EQ(processor.installedLayouts.size(), 1u);
  EXPECT_TRUE(processor.installedLayouts.contains(u"Good"));
  // Only Good's shortcut is registered, so no failed file leaves a shortcut entry behind.
  EXPECT_EQ(processor.layoutsByShortcut.size(), 1u);
}

TEST_F(LayoutRegistration, AFileWithoutMappingsIsListedAndFailsOnlyWhenSelected) {
  // An empty rest drops the mappings and sequences members, leaving only data and shortcut, which
  // is enough to register.
  writeLayout("lean.skbl", layoutJson("Lean", 'L', ""));
  processor.loadLayouts(context);
  ASSERT_TRUE(processor.installedLayouts.contains(u"Lean"));
  EXPECT_TRUE(boxTexts().empty());

  // Selecting reads the whole file, and there the missing mappings give one load-error box, while
  // the current name and captions stay as they were.
  processor.selectLayout(context, u"Lean");
  EXPECT_EQ(loadErrorCount(), 1u);
  EXPECT_EQ(currentLayoutName, u"Sulip Phonetic");
  EXPECT_TRUE(captions.empty());
}

// One file per case, with the "shortcut" object and what the scan makes of it.
TEST_F(LayoutRegistration, ShortcutValues) {
  // Each case holds the raw shortcut object, the ShortcutStruct expected after the scan (or
  // nullopt when the file must fail) and the expected shortcut text.
  struct Case {
    std::string shortcut;
    std::optional<ShortcutStruct> expected;  // nothing: the file fails
    std::u16string text;
  };
  // A modifier reads as set for JSON true, a nonzero number, or strings such as "true", "yes",
  // "on" and "enable". It reads as unset for "True", " true", "0", null, an array or an object.
  // When ctrl appears twice, its first value is kept. A keycode of 0 or -5 is accepted, with no
  // letter after "Ctrl+Alt+".
  const Case cases[] = {
      {R"({"ctrl": true, "alt": true, "shift": false, "keycode": 75})", ShortcutStruct{1, 1, 0, 75}, u"Ctrl+Alt+K"},
      {R"({"ctrl": "true", "alt": 1, "shift": "on", "keycode": "75"})", ShortcutStruct{1, 1, 1, 75},
       u"Ctrl+Alt+Shift+K"},
      {R"({"ctrl": "yes", "alt": "enable", "shift": "0", "keycode": "  75"})", ShortcutStruct{1, 1, 0, 75},
       u"Ctrl+Alt+K"},
      {R"({"ctrl": "True", "alt": " true", "shift": false, "keycode": "75abc"})", ShortcutStruct{0, 0, 0, 75}, u"K"},
      {R"({"ctrl": null, "alt": [], "shift": {}, "keycode": 66})", ShortcutStruct{0, 0, 0, 66}, u"B"},
      {R"({"ctrl": true, "shift": true, "alt": false, "keycode": 65, "ctrl": false})", ShortcutStruct{1, 0, 1, 65},
       u"Ctrl+Shift+A"},
      {R"({"ctrl": true, "alt": true, "shift": false, "keycode": 0})", ShortcutStruct{1, 1, 0, 0}, u"Ctrl+Alt+"},
      {R"({"ctrl": true, "alt": true, "shift": false, "keycode": -5})", ShortcutStruct{1, 1, 0, -5}, u"Ctrl+Alt+"},
      {R"({"ctrl": true, "alt": true, "shift": false, "keycode": "K"})", std::nullopt, u""},
      {R"({"ctrl": true, "alt": true, "shift": false, "keycode": ""})", std::nullopt, u""},
      {R"({"ctrl": true, "alt": true, "shift": false, "keycode": 12345678901})", std::nullopt, u""},
      {R"({"ctrl": true, "alt": true, "shift": false})", std::nullopt, u""},
      {R"({"alt": true, "shift": false, "keycode": 75})", std::nullopt, u""},
  };
  // The file fails when keycode is a non-numeric or empty string, or 12345678901, or missing, and
  // also when ctrl is missing. An integer keycode, or a string with leading spaces or trailing
  // junk ("75abc" gives 75), succeeds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortcut);
    // A fresh processor for each case keeps earlier registrations out of the next case; the shared
    // desktop's box log is cleared instead, and each case overwrites the same file.
    LayoutScriptProcessor fresh;
    desktop.messageBoxes().clearLog();
    // The case object is spliced as the single element of the shortcut array, after a minimal data
    // entry with no mappings.
    const fs::path path = writeLayout("case.skbl",
                                      R"({"data": [{"name": "Case", "developer": "", "encoding": "Unicode"}],
                                          "shortcut": [)" + c.shortcut + "]}");
    // parseLayout runs on the single file directly, so no folder listing is involved.
    fresh.parseLayout(context, path.u16string(), true);
    if (c.expected) {
      EXPECT_TRUE(boxTexts().empty());
      ASSERT_TRUE(fresh.installedLayouts.contains(u"Case"));
      EXPECT_EQ(fresh.installedLayouts.at(u"Case").shortcutText, c.text);
      ASSERT_EQ(fresh.layoutsByShortcut.size(), 1u);
      EXPECT_EQ(fresh.layoutsByShortcut.begin()->first, *c.expected);
    } else {
      EXPECT_EQ(loadErrorCount(), 1u);
      EXPECT_TRUE(fresh.installedLayouts.empty());
      EXPECT_TRUE(fresh.layoutsByShortcut.empty());
    }
  }
}

TEST_F(LayoutRegistration, ScanFailuresOfTheFileAsAWhole) {
  const std::string shortcut = R"("shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": 75}])";
  // Each text must fail the whole file. The cases are: not JSON or not an object; data missing,
  // empty, not an array or holding a non-object; an entry lacking name, developer or encoding;
  // shortcut empty or missing; and finally text cut off before the closing brace. An empty
  // encoding is not a failure by itself.
  const std::string cases[] = {
      "",
      "[]",
      R"("just text")",
      R"({"shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": 75}]})",
      R"({"data": [], )" + shortcut + "}",
      R"({"data": {"name": "X", "developer": "", "encoding": ""}, )" + shortcut + "}",
      R"({"data": ["X"], )" + shortcut + "}",
      R"({"data": [{"developer": "", "encoding": ""}], )" + shortcut + "}",
      R"({"data": [{"name": "X", "encoding": ""}], )" + shortcut + "}",
      R"({"data": [{"name": "X", "developer": ""}], )" + shortcut + "}",
      R"({"data": [{"name": "X", "developer": "", "encoding": ""}], "shortcut": []})",
      R"({"data": [{"name": "X", "developer": "", "encoding": ""}]})",
      R"({"data": [{"name": "X", "developer": "", "encoding": ""}], )" + shortcut,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    LayoutScriptProcessor fresh;
    desktop.messageBoxes().clearLog();
    const fs::path path = writeLayout("case.skbl", text);
    fresh.parseLayout(context, path.u16string(), true);
    // Each failing text gives exactly one load-error box and leaves both maps empty.
    EXPECT_EQ(loadErrorCount(), 1u);
    EXPECT_TRUE(fresh.installedLayouts.empty());
    EXPECT_TRUE(fresh.layoutsByShortcut.empty());
  }
}

TEST_F(LayoutRegistration, OnlyTheFirstElementsAndTheKnownMembersCount) {
  // Only the first element of data and of shortcut is read, and the extra member is ignored. The
  // duplicated name keeps its first value, null, which becomes the text "null"; the number 7 as
  // developer becomes the text "7".
  writeLayout("a.skbl", R"({"data": [{"name": null, "developer": 7, "encoding": "Unicode", "name": "Second"},
                                     {"name": "Ignored", "developer": "", "encoding": ""}],
                            "shortcut": [{"ctrl": true, "alt": false, "shift": true, "keycode": 77},
                                         {"ctrl": false, "alt": false, "shift": false, "keycode": 1}],
                            "extra": [1, 2, 3]})");
  processor.loadLayouts(context);
  ASSERT_EQ(processor.installedLayouts.size(), 1u);
  EXPECT_EQ(processor.installedLayouts.begin()->first, u"null");
  EXPECT_EQ(processor.installedLayouts.begin()->second.shortcutText, u"Ctrl+Shift+M");
  // workingLayout still holds the fields of the file just scanned, so its developer and display
  // name come from a.skbl.
  EXPECT_EQ(processor.workingLayout.developer, u"7");
  EXPECT_EQ(processor.workingLayout.displayName, u"null");
}

TEST_F(LayoutRegistration, AFailedScanLeavesNothingForTheNextFile) {
  // "a" fails at its keycode after its modifiers were read true.
  writeLayout("a.skbl", R"({"data": [{"name": "A", "developer": "", "encoding": ""}],
                            "shortcut": [{"ctrl": true, "alt": true, "shift": true, "keycode": "x"}]})");
  writeLayout("b.skbl", R"({"data": [{"name": "B", "developer": "", "encoding": ""}],
                            "shortcut": [{"ctrl": false, "alt": false, "shift": false, "keycode": 66}]})");
  // If a's modifiers survived its failure, b would register with them set. The expected {0, 0, 0,
  // 66} and the text "B" show that b starts from nothing.
  processor.loadLayouts(context);
  EXPECT_EQ(loadErrorCount(), 1u);
  ASSERT_EQ(processor.installedLayouts.size(), 1u);
  EXPECT_EQ(processor.installedLayouts.at(u"B").shortcutText, u"B");
  EXPECT_EQ(processor.layoutsByShortcut.begin()->first, (ShortcutStruct{0, 0, 0, 66}));
}

}  // namespace
}  // namespace sulip
