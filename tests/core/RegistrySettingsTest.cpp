/*
 * Checks RegistrySettings against a simulated registry. loadAll keeps each number inside an
 * inclusive range and falls back otherwise, reads a value of the wrong type as missing, and writes
 * nothing back. saveAll and the one-value savers write values, with empty texts replaced by
 * defaults, and keep the autostart entry under the Run key. A refused write raises a RegistryError
 * naming the value, and a store that cannot be saved raises one naming the store file and key. The
 * helpers open keys and plant raw typed bytes to build malformed values.
 */
#include "core/RegistrySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "shared/FailingFileSystem.h"

namespace sulip {
namespace {

using platform::RegistryAccess;
using platform::RegistryType;

class RegistrySettingsTest : public ::testing::Test {
 protected:
  // CreateIfMissing creates the key as a side effect, so a test that must see the key absent opens
  // it ReadOnly instead.
  std::unique_ptr<platform::RegistryKey> key(std::u16string_view subKey = RegistrySettings::kSettingsKey) {
    return desktop.registry().open(subKey, RegistryAccess::CreateIfMissing);
  }
  // Bypasses the typed writers, so a test can store any type with any bytes, such as a REG_DWORD
  // only two bytes long.
  void plant(std::u16string_view name, RegistryType type, std::vector<std::uint8_t> data) {
    desktop.registry().plantValue(RegistrySettings::kSettingsKey, name, type, std::move(data));
  }
  // Little-endian UTF-16 with a terminating zero unit: u"1" gives {0x31, 0, 0, 0}.
  static std::vector<std::uint8_t> utf16Bytes(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
      bytes.push_back(static_cast<std::uint8_t>(unit));
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
  }

  platform::SimulatedDesktop desktop;
};

TEST_F(RegistrySettingsTest, NumbersAreKeptInsideTheirInclusiveRangeElseFallBack) {
  const struct {
    const char16_t* name;
    // A pointer to member, so one loop can check any int field of the record.
    std::int32_t RegistrySettings::*field;
    std::int32_t stored;
    std::int32_t expected;
  } cases[] = {
      {u"inactiveTime", &RegistrySettings::inactiveTime, 1, 5},
      {u"inactiveTime", &RegistrySettings::inactiveTime, 2, 2},
      {u"inactiveTime", &RegistrySettings::inactiveTime, 300, 300},
      {u"inactiveTime", &RegistrySettings::inactiveTime, 301, 5},
      {u"langCode", &RegistrySettings::langCode, -1, 9},
      {u"langCode", &RegistrySettings::langCode, 0, 0},
      {u"langCode", &RegistrySettings::langCode, 12, 12},
      {u"langCode", &RegistrySettings::langCode, 13, 9},
      {u"appOpacity", &RegistrySettings::appOpacity, 0, 0},
      {u"appOpacity", &RegistrySettings::appOpacity, 100, 100},
      {u"appOpacity", &RegistrySettings::appOpacity, 101, 50},
      {u"appOpacity", &RegistrySettings::appOpacity, -1, 50},
      {u"bootState", &RegistrySettings::bootState, 2, 2},
      {u"bootState", &RegistrySettings::bootState, 3, 0},
      {u"env", &RegistrySettings::env, 1, 1},
      {u"env", &RegistrySettings::env, 2, 0},
      {u"appState", &RegistrySettings::appState, 1, 1},
      {u"appState", &RegistrySettings::appState, -1, 0},
      {u"switchWidth", &RegistrySettings::switchWidth, 2, 2},
      {u"switchWidth", &RegistrySettings::switchWidth, 3, 0},
      {u"trackingState", &RegistrySettings::trackingState, 1, 1},
      {u"trackingState", &RegistrySettings::trackingState, 2, 0},
  };
  // For example, inactiveTime stored as 1 or 301 loads as 5, while 2 and 300 are kept, so both
  // ends of 2..300 count as inside.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored);
    key()->writeInteger(c.name, c.stored);
    RegistrySettings settings;
    settings.*c.field = 77;  // the field's earlier value never survives
    settings.loadAll();
    EXPECT_EQ(settings.*c.field, c.expected);
    // Nothing is written back.
    EXPECT_EQ(key()->readInteger(c.name), c.stored);
  }
}

// The settings key does not exist at all here.
TEST_F(RegistrySettingsTest, WithoutTheKeyFiveFlagsAndTheNamesKeepTheirValues) {
  RegistrySettings settings;
  // Every field away from both its default and its missing-value rule.
  settings.mapNumpad = false;
  settings.startWithWindows = false;
  settings.rebootSuggestionUI = true;
  settings.enableOpacity = false;
  settings.suggestionBarShadow = false;
  settings.sulipPhoneticSuggestions = false;
  settings.showShortcuts = false;
  settings.traverseTab = false;
  settings.sulipFixedSuggestions = true;
  settings.layoutShortcuts = false;
  settings.encodingShortcuts = false;
  settings.bootState = settings.appState = settings.switchWidth = settings.trackingState = settings.env = 1;
  settings.langCode = 3;
  settings.inactiveTime = 60;
  settings.appOpacity = 80;
  settings.lastKeyboardLayout = u"Khoj";
  settings.lastKeyboardScript = u"Default";
  settings.appTheme = u"Sulip Light";

  // Only the fields that loadAll resets when nothing is stored differ from the starting values.
  // mapNumpad, startWithWindows, rebootSuggestionUI, enableOpacity, suggestionBarShadow,
  // lastKeyboardLayout and lastKeyboardScript keep whatever they held.
  RegistrySettings expected = settings;
  expected.sulipPhoneticSuggestions = true;
  expected.showShortcuts = true;
  expected.traverseTab = true;
  expected.sulipFixedSuggestions = false;
  expected.layoutShortcuts = true;
  expected.encodingShortcuts = true;
  expected.bootState = expected.appState = expected.switchWidth = expected.trackingState = expected.env = 0;
  expected.langCode = 9;
  expected.inactiveTime = 5;
  expected.appOpacity = 50;
  // A missing appTheme loads as "Sulip Dark", although an empty one is saved as "Sulip Light".
  expected.appTheme = u"Sulip Dark";

  settings.loadAll();
  EXPECT_EQ(settings, expected);
  // A ReadOnly open finds the key absent, so loadAll did not create it.
  EXPECT_FALSE(desktop.registry().open(RegistrySettings::kSettingsKey, RegistryAccess::ReadOnly)->isOpen());
}

TEST_F(RegistrySettingsTest, SavedSettingsLoadBackEqual) {
  // Several numbers sit at the ends of their ranges (langCode 12, inactiveTime 300, appOpacity 0),
  // and they must survive the round trip unchanged.
  RegistrySettings saved;
  saved.mapNumpad = false;
  saved.rebootSuggestionUI = true;
  saved.bootState = 2;
  saved.appState = 1;
  saved.switchWidth = 1;
  saved.trackingState = 1;
  saved.env = 1;
  saved.langCode = 12;
  saved.inactiveTime = 300;
  saved.appOpacity = 0;
  saved.sulipFixedSuggestions = true;
  saved.traverseTab = false;
  saved.lastKeyboardLayout = u"Khoj";
  saved.lastKeyboardScript = u"Default";
  saved.appTheme = u"Sulip Dark Blue";
  saved.saveAll();
  RegistrySettings loaded;
  loaded.loadAll();
  EXPECT_EQ(loaded, saved);
}

// A stored 2 reads as true and is normalised to 1 on save. saveAll also writes the flags the test
// never touched, with their current values.
TEST_F(RegistrySettingsTest, AFlagStoredAsTwoReadsTrueAndIsSavedAsOne) {
  key()->writeInteger(u"sulipFixedSuggestions", 2);
  RegistrySettings settings;
  settings.loadAll();
  EXPECT_TRUE(settings.sulipFixedSuggestions);
  settings.saveAll();
  EXPECT_EQ(key()->readInteger(u"sulipFixedSuggestions"), 1);
  EXPECT_EQ(key()->readInteger(u"layoutShortcuts"), 1);
  EXPECT_EQ(key()->readInteger(u"rebootSuggestionUI"), 0);
}

TEST_F(RegistrySettingsTest, EmptyTextsAreWrittenAsTheirDefaults) {
  RegistrySettings settings;
  settings.lastKeyboardLayout.clear();
  settings.lastKeyboardScript.clear();
  settings.appTheme.clear();
  settings.saveAll();
  EXPECT_EQ(key()->readString(u"lastKeyboardLayout"), u"Sulip Phonetic");
  EXPECT_EQ(key()->readString(u"lastKeyboardScript"), u"Traditional");
  EXPECT_EQ(key()->readString(u"appTheme"), u"Sulip Light");
  EXPECT_EQ(settings.lastKeyboardLayout, u"");  // the record is not changed
  EXPECT_EQ(settings.appTheme, u"");

  // saveLayoutAndScript overwrites the stored "Khoj" with the default rather than skipping an
  // empty field.
  key()->writeString(u"lastKeyboardLayout", u"Khoj");
  settings.saveLayoutAndScript();
  EXPECT_EQ(key()->readString(u"lastKeyboardLayout"), u"Sulip Phonetic");
  EXPECT_EQ(key()->readString(u"lastKeyboardScript"), u"Traditional");
}

// Unlike saving, loading does not replace an empty stored text with a default.
TEST_F(RegistrySettingsTest, AnEmptyStoredTextIsReadAsStored) {
  key()->writeString(u"appTheme", u"");
  key()->writeString(u"lastKeyboardLayout", u"");
  RegistrySettings settings;
  settings.loadAll();
  EXPECT_EQ(settings.appTheme, u"");
  EXPECT_EQ(settings.lastKeyboardLayout, u"");
}

// The %...% reference is kept as text; no environment expansion happens on load.
TEST_F(RegistrySettingsTest, AnExpandableTextIsReadUnexpanded) {
  plant(u"appTheme", RegistryType::ExpandString, utf16Bytes(u"%ProgramData%"));
  RegistrySettings settings;
  settings.loadAll();
  EXPECT_EQ(settings.appTheme, u"%ProgramData%");
}

TEST_F(RegistrySettingsTest, AValueOfTheWrongTypeIsReadAsMissingAndTheRestStillLoads) {
  plant(u"env", RegistryType::String, utf16Bytes(u"1"));                        // text for a number
  plant(u"layoutShortcuts", RegistryType::Binary, {0, 0, 0, 0});                // binary for a flag
  // Two bytes are too few for a 32-bit number, so the value counts as missing.
  plant(u"mapNumpad", RegistryType::DWord, {1, 0});                             // a short REG_DWORD
  plant(u"appTheme", RegistryType::DWord, {1, 0, 0, 0});                        // number for a text
  plant(u"lastKeyboardLayout", RegistryType::DWord, {1, 0, 0, 0});
  key()->writeInteger(u"langCode", 3);
  key()->writeInteger(u"appOpacity", 70);
  key()->writeString(u"lastKeyboardScript", u"Default");

  RegistrySettings settings;
  // These starting values show which missing-value rule applies: env and layoutShortcuts are
  // reset, and mapNumpad is kept.
  settings.env = 1;
  settings.layoutShortcuts = false;
  settings.mapNumpad = false;
  settings.loadAll();
  EXPECT_EQ(settings.env, 0);
  EXPECT_TRUE(settings.layoutShortcuts);
  EXPECT_FALSE(settings.mapNumpad);  // missing: kept
  EXPECT_EQ(settings.appTheme, u"Sulip Dark");
  EXPECT_EQ(settings.lastKeyboardLayout, u"Sulip Phonetic");
  EXPECT_EQ(settings.langCode, 3);
  EXPECT_EQ(settings.appOpacity, 70);
  EXPECT_EQ(settings.lastKeyboardScript, u"Default");
  // Nothing is written back.
  EXPECT_EQ(key()->valueType(u"env"), RegistryType::String);
  EXPECT_EQ(key()->valueType(u"appTheme"), RegistryType::DWord);
}

// Each one-value saver writes its own value and creates no other, as valueExists shows for env,
// langCode and lastKeyboardLayout.
TEST_F(RegistrySettingsTest, OneNumberWritersWriteOnlyTheirValue) {
  RegistrySettings settings;
  settings.appState = 1;
  settings.env = 1;
  settings.saveAppState();
  EXPECT_EQ(key()->readInteger(u"appState"), 1);
  EXPECT_FALSE(key()->valueExists(u"env"));
  settings.saveEnv();
  EXPECT_EQ(key()->readInteger(u"env"), 1);
  EXPECT_FALSE(key()->valueExists(u"langCode"));
  EXPECT_FALSE(key()->valueExists(u"lastKeyboardLayout"));
}

TEST_F(RegistrySettingsTest, AutostartHoldsTheQuotedExecutablePathOrIsDeleted) {
  // The path contains a space, so the Run entry is expected in quotes and stored as a plain
  // String.
  desktop.shell().setExecutablePath("/opt/Sulip Program/sulip");
  RegistrySettings settings;
  settings.saveAll();
  EXPECT_EQ(key(RegistrySettings::kRunKey)->readString(u"Sulip"), u"\"/opt/Sulip Program/sulip\"");
  EXPECT_EQ(key(RegistrySettings::kRunKey)->valueType(u"Sulip"), RegistryType::String);

  settings.startWithWindows = false;
  settings.saveAll();
  EXPECT_FALSE(key(RegistrySettings::kRunKey)->valueExists(u"Sulip"));
  // Deleting an entry that is already gone must not throw, whether it goes through saveAll or the
  // static applyStartWithWindows.
  EXPECT_NO_THROW(settings.saveAll());
  EXPECT_NO_THROW(RegistrySettings::applyStartWithWindows(false));
  RegistrySettings::applyStartWithWindows(true);
  EXPECT_TRUE(key(RegistrySettings::kRunKey)->valueExists(u"Sulip"));
}

// With writes refused, saveAll must throw a RegistryError whose message contains
// lastKeyboardLayout; FAIL() covers a save that throws nothing. saveEnv must throw as well.
TEST_F(RegistrySettingsTest, AFailedWriteIsReportedNamingTheValue) {
  desktop.registry().denyWrites(true);
  RegistrySettings settings;
  try {
    settings.saveAll();
    FAIL() << "no error";
  } catch (const platform::RegistryError& error) {
    EXPECT_NE(std::string(error.what()).find("lastKeyboardLayout"), std::string::npos);
  }
  EXPECT_THROW(settings.saveEnv(), platform::RegistryError);
}

// The store on disk cannot take a save, though every write to the open key
// succeeds: each save reports that the store could not be written, with the
// key whose changes are not kept, and blames no value, since every value
// was taken; what was stored before stays.
TEST_F(RegistrySettingsTest, AStoreThatCannotBeSavedFailsEverySave) {
  RegistrySettings settings;
  settings.env = 1;
  // This save succeeds before the disk fails, storing env 1 and appState 0 for the check at the
  // end.
  settings.saveAll();
  test::FailingFileSystem fullDisk(desktop.fileSystem(), test::FailingFileSystem::Fault::DiskFull);
  // Store saves now go through a file system that reports a full disk, while writes to the open
  // key still succeed.
  desktop.registry().saveThrough(&fullDisk);  // no temporary file can be written

  settings.env = 0;
  settings.appState = 1;
  // The same key is blamed for each of the four instance savers; only applyStartWithWindows names
  // the Run key.
  const std::string settingsKey = "the changes to the key 'Software\\Inkwright\\Sulip' are not saved";
  const struct {
    const char* save;
    std::function<void()> run;
    std::string unsaved;
  } cases[] = {
      {"saveAll", [&] { settings.saveAll(); }, settingsKey},
      {"saveLayoutAndScript", [&] { settings.saveLayoutAndScript(); }, settingsKey},
      {"saveAppState", [&] { settings.saveAppState(); }, settingsKey},
      {"saveEnv", [&] { settings.saveEnv(); }, settingsKey},
      {"applyStartWithWindows", [] { RegistrySettings::applyStartWithWindows(true); },
       "the changes to the key 'Software\\Microsoft\\Windows\\CurrentVersion\\Run' are not saved"},
  };
  // The whole message is compared, including the store file's path, so any change in wording fails
  // here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save);
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const platform::RegistryError& error) {
      EXPECT_EQ(std::string(error.what()), "The settings store " + desktop.registry().storeFile().string() +
                                               " could not be written: " + c.unsaved);
    }
  }
  // Detaches the failing file system before reading back. env 1 and appState 0 show that nothing
  // from the failed saves was kept.
  desktop.registry().saveThrough(nullptr);
  RegistrySettings read;
  read.loadAll();
  EXPECT_EQ(read.env, 1);
  EXPECT_EQ(read.appState, 0);
}

}  // namespace
}  // namespace sulip
