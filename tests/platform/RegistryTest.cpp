#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::platform {
namespace {

using testing::TempFolder;

constexpr std::u16string_view kSettingsKey = u"Software\\Inkwright\\Sulip";

class RegistryTest : public ::testing::Test {
 protected:
  std::unique_ptr<RegistryKey> openSettings(RegistryAccess access = RegistryAccess::CreateIfMissing) {
    return desktop.registry().open(kSettingsKey, access);
  }

  TempFolder folder;
  SimulatedDesktop desktop{{.registryFolder = folder.path(), .runtimeFolder = folder.path()}};
};

TEST_F(RegistryTest, TypedValuesRoundTrip) {
  auto key = openSettings();
  ASSERT_TRUE(key->isOpen());
  key->writeInteger(u"langCode", 12);
  key->writeInteger(u"negative", -1);
  key->writeBool(u"mapNumpad", true);
  key->writeBool(u"enableOpacity", false);
  key->writeString(u"lastKeyboardLayout", u"\u09AC\u09BE\u0982\u09B2\u09BE");
  key->writeString(u"empty", u"");

  EXPECT_EQ(key->readInteger(u"langCode"), 12);
  EXPECT_EQ(key->readInteger(u"negative"), -1);
  EXPECT_EQ(key->valueType(u"mapNumpad"), RegistryType::DWord);
  EXPECT_EQ(key->readInteger(u"mapNumpad"), 1) << "a boolean is stored as 1 or 0";
  EXPECT_TRUE(key->readBool(u"mapNumpad"));
  EXPECT_FALSE(key->readBool(u"enableOpacity"));
  EXPECT_EQ(key->valueType(u"lastKeyboardLayout"), RegistryType::String);
  EXPECT_EQ(key->readString(u"lastKeyboardLayout"), u"\u09AC\u09BE\u0982\u09B2\u09BE");
  EXPECT_TRUE(key->valueExists(u"empty"));
  EXPECT_EQ(key->readString(u"empty"), u"");

  key->writeInteger(u"mapNumpad", 2);
  EXPECT_TRUE(key->readBool(u"mapNumpad")) << "any non-zero number reads as true";
}

TEST_F(RegistryTest, WhatOneDesktopWritesTheNextReads) {
  openSettings()->writeString(u"appTheme", u"Sulip Dark");
  openSettings()->writeInteger(u"env", 1);
  {
    SimulatedDesktop next({.registryFolder = folder.path()});
    auto key = next.registry().open(kSettingsKey, RegistryAccess::ReadOnly);
    ASSERT_TRUE(key->isOpen());
    EXPECT_EQ(key->readString(u"appTheme"), u"Sulip Dark");
    EXPECT_EQ(key->readInteger(u"env"), 1);
  }
}

TEST_F(RegistryTest, NamesIgnoreCase) {
  openSettings()->writeInteger(u"InactiveTime", 7);
  auto key = desktop.registry().open(u"SOFTWARE\\inkwright\\SULIP\\", RegistryAccess::ReadOnly);
  ASSERT_TRUE(key->isOpen());
  EXPECT_EQ(key->readInteger(u"inactivetime"), 7);
  key = openSettings();
  key->writeInteger(u"INACTIVETIME", 8);
  EXPECT_EQ(key->readInteger(u"InactiveTime"), 8);
}

TEST_F(RegistryTest, AMissingKeyOpensReadOnlyAsClosed) {
  auto key = openSettings(RegistryAccess::ReadOnly);
  EXPECT_FALSE(key->isOpen());
  EXPECT_FALSE(key->valueExists(u"env"));
  EXPECT_EQ(key->readString(u"appTheme"), u"");
  EXPECT_THROW(key->readInteger(u"env"), RegistryError);
  EXPECT_THROW(key->writeInteger(u"env", 1), RegistryError);
  EXPECT_FALSE(key->deleteValue(u"env"));
}

TEST_F(RegistryTest, CreatingAKeyCreatesItsParents) {
  ASSERT_TRUE(openSettings()->isOpen());
  EXPECT_TRUE(desktop.registry().open(u"Software\\Inkwright", RegistryAccess::ReadOnly)->isOpen());
  EXPECT_FALSE(desktop.registry().open(u"Software\\Other", RegistryAccess::ReadOnly)->isOpen());
}

TEST_F(RegistryTest, DeletingAMissingValueIsNoError) {
  auto key = desktop.registry().open(u"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                     RegistryAccess::CreateIfMissing);
  key->writeString(u"Sulip", u"C:\\Program Files\\Sulip\\Sulip.exe");
  EXPECT_TRUE(key->deleteValue(u"Sulip"));
  EXPECT_FALSE(key->valueExists(u"Sulip"));
  EXPECT_NO_THROW(EXPECT_FALSE(key->deleteValue(u"Sulip")));
}

TEST_F(RegistryTest, AValueOfTheWrongTypeIsAnErrorThatNamesIt) {
  auto key = openSettings();
  key->writeString(u"env", u"1");
  key->writeInteger(u"appTheme", 3);
  desktop.registry().plantValue(kSettingsKey, u"bootState", RegistryType::Binary, {1, 0, 0, 0});
  desktop.registry().plantValue(kSettingsKey, u"appState", RegistryType::DWord, {1, 0});

  for (std::u16string_view name : {u"env", u"bootState", u"appState"}) {
    try {
      key->readInteger(name);
      ADD_FAILURE() << "no error for a number stored with the wrong type";
    } catch (const RegistryError& error) {
      EXPECT_NE(std::string(error.what()).find("'" + std::string(name.begin(), name.end()) + "'"),
                std::string::npos)
          << error.what();
    }
  }
  EXPECT_THROW(key->readBool(u"env"), RegistryError);
  EXPECT_THROW(key->readString(u"appTheme"), RegistryError);
  EXPECT_THROW(key->readInteger(u"missing"), RegistryError);
}

TEST_F(RegistryTest, AnExpandableStringIsReadWithoutExpansion) {
  const std::u16string text = u"%ProgramData%\\x";
  std::vector<std::uint8_t> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.insert(bytes.end(), {0, 0});
  desktop.registry().plantValue(kSettingsKey, u"appTheme", RegistryType::ExpandString, bytes);
  EXPECT_EQ(openSettings()->readString(u"appTheme"), text);
}

TEST_F(RegistryTest, AReadOnlyKeyRefusesWrites) {
  openSettings()->writeInteger(u"env", 1);
  auto key = openSettings(RegistryAccess::ReadOnly);
  ASSERT_TRUE(key->isOpen());
  EXPECT_THROW(key->writeInteger(u"env", 0), RegistryError);
  EXPECT_EQ(key->readInteger(u"env"), 1);
}

TEST_F(RegistryTest, DeniedWritesFailAndKeepWhatIsStored) {
  openSettings()->writeInteger(u"env", 1);
  desktop.registry().denyWrites(true);
  EXPECT_FALSE(desktop.registry().open(u"Software\\New", RegistryAccess::CreateIfMissing)->isOpen());
  auto key = openSettings();
  ASSERT_TRUE(key->isOpen());
  EXPECT_THROW(key->writeInteger(u"env", 0), RegistryError);
  desktop.registry().denyWrites(false);
  EXPECT_EQ(key->readInteger(u"env"), 1);
}

TEST_F(RegistryTest, ADamagedStoreIsSetAsideNotOverwritten) {
  testing::writeFile(desktop.registry().storeFile(), "{ not json");
  auto key = openSettings();
  EXPECT_FALSE(key->valueExists(u"env"));
  key->writeInteger(u"env", 1);
  EXPECT_EQ(key->readInteger(u"env"), 1);
  auto damaged = desktop.registry().storeFile();
  damaged += ".damaged";
  EXPECT_EQ(testing::readFile(damaged), "{ not json");
}

}  // namespace
}  // namespace sulip::platform
