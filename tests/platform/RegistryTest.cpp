#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "platform/simulated/WindowsText.h"
#include "shared/FailingFileSystem.h"
#include "shared/LinkPlantingFileSystem.h"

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

  // A store damaged again later is kept beside the first one.
  key.reset();
  testing::writeFile(desktop.registry().storeFile(), "{ not json either");
  EXPECT_FALSE(openSettings()->valueExists(u"env"));
  EXPECT_EQ(testing::readFile(damaged), "{ not json");
  EXPECT_EQ(testing::readFile(std::filesystem::path(damaged) += ".2"), "{ not json either");
}

// Whatever stands in the store's place is never read when it is no regular
// file of sensible size: a pipe would block start-up, a device or a huge
// file never end. It is moved aside like a damaged store.
TEST_F(RegistryTest, ASpecialOrHugeStoreIsSetAsideUnread) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }},
      {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"huge file",
       [](const std::filesystem::path& p) {
         testing::writeFile(p, "{");
         std::filesystem::resize_file(p, (std::uintmax_t{16} << 20) + 1);  // sparse: costs no disk
       }},
  };
  const std::filesystem::path store = desktop.registry().storeFile();
  auto aside = store;
  aside += ".damaged";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(store);
    {
      auto key = openSettings();
      EXPECT_FALSE(key->valueExists(u"env"));
      key->writeInteger(u"env", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(store)));
    EXPECT_EQ(openSettings(RegistryAccess::ReadOnly)->readInteger(u"env"), 1);
    std::filesystem::remove_all(store);
    std::filesystem::remove_all(aside);
  }
}

// The store is written once for each key that changed it, when that key is
// closed, and not at each value: the file in place stays the one before
// until then.
TEST_F(RegistryTest, AKeyThatChangedTheStoreSavesItOnceWhenClosed) {
  openSettings()->writeInteger(u"env", 0);
  const std::filesystem::path store = desktop.registry().storeFile();
  const auto inodeOf = [&store] {
    struct stat status {};
    EXPECT_EQ(::stat(store.c_str(), &status), 0);
    return status.st_ino;
  };
  const auto before = inodeOf();
  {
    auto key = openSettings();
    for (int i = 0; i < 26; ++i) key->writeInteger(u"value" + toUtf16(std::to_string(i)), i);
    // Other keys see the writes at once, as on Windows.
    EXPECT_EQ(openSettings(RegistryAccess::ReadOnly)->readInteger(u"value25"), 25);
    EXPECT_EQ(inodeOf(), before);
    EXPECT_EQ(testing::readFile(store).find("value"), std::string::npos);
  }
  EXPECT_NE(inodeOf(), before);
  EXPECT_NE(testing::readFile(store).find("value25"), std::string::npos);

  // A key that only read leaves the file alone.
  const auto saved = inodeOf();
  EXPECT_EQ(openSettings()->readInteger(u"value7"), 7);
  EXPECT_EQ(inodeOf(), saved);
}

// The save creates its temporary file anew: a link planted at its name is
// never written through, and the save that could not be made is told as
// the key closes.
TEST_F(RegistryTest, ASaveNeverWritesThroughALinkInPlaceOfItsTemporaryFile) {
  const std::filesystem::path outside = folder / "outside.txt";
  testing::writeFile(outside, "keep");
  test::LinkPlantingFileSystem planting(desktop.fileSystem(), outside);
  desktop.registry().saveThrough(&planting);
  auto key = openSettings();
  key->writeInteger(u"env", 1);
  EXPECT_THROW(key->close(), RegistryError);
  desktop.registry().saveThrough(nullptr);
  EXPECT_EQ(testing::readFile(outside), "keep");
  EXPECT_FALSE(openSettings(RegistryAccess::ReadOnly)->valueExists(u"env"));
}

// What closing `key` threw, or "" when it threw nothing.
std::string closeError(RegistryKey& key) {
  try {
    key.close();
    return "";
  } catch (const RegistryError& error) {
    return error.what();
  }
}

// A save that fails as the key closes is not lost in silence: close()
// throws the registry error saying that the store could not be written,
// with the key whose changes are lost, and the file in place keeps what it
// held. Writes succeed here; only the file cannot be
// put in place, so the failure is known at close alone.
TEST_F(RegistryTest, ASaveThatFailsAtCloseIsReportedByClose) {
  namespace fs = std::filesystem;
  const fs::path store = desktop.registry().storeFile();
  test::FailingFileSystem fullDisk(desktop.fileSystem(), test::FailingFileSystem::Fault::DiskFull);
  const struct {
    const char* name;
    std::function<void()> breakSave;  // once the key is open
  } cases[] = {
      // No temporary file can be written.
      {"temporary file", [&] { desktop.registry().saveThrough(&fullDisk); }},
      // The rename cannot replace a folder with something in it.
      {"rename",
       [&] {
         fs::remove(store);
         fs::create_directories(store / "inside");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openSettings()->writeInteger(u"env", 0);
    const std::string before = testing::readFile(store);

    auto key = openSettings();
    key->writeInteger(u"env", 1);
    key->writeString(u"appTheme", u"Sulip Dark");
    c.breakSave();
    EXPECT_EQ(closeError(*key), "The settings store " + store.string() +
                                    " could not be written: the changes to the key 'Software\\Inkwright\\Sulip' "
                                    "are not saved");
    EXPECT_FALSE(key->isOpen());
    EXPECT_NO_THROW(key->close()) << "a key closes once";
    key.reset();

    desktop.registry().saveThrough(nullptr);
    if (fs::is_directory(store)) {
      fs::remove_all(store);
      testing::writeFile(store, before);
    }
    EXPECT_EQ(testing::readFile(store), before);
    EXPECT_EQ(openSettings(RegistryAccess::ReadOnly)->readInteger(u"env"), 0);
  }

  // A key that changed nothing has nothing to lose; one made and given no
  // value is not made.
  desktop.registry().saveThrough(&fullDisk);
  EXPECT_NO_THROW(openSettings()->close());
  const auto made = desktop.registry().open(u"Software\\Inkwright\\Sulip\\Made", RegistryAccess::CreateIfMissing);
  EXPECT_EQ(closeError(*made), "The settings store " + store.string() +
                                 " could not be written: the key 'Software\\Inkwright\\Sulip\\Made' is not created");
  desktop.registry().saveThrough(nullptr);
  EXPECT_FALSE(desktop.registry().open(u"Software\\Inkwright\\Sulip\\Made", RegistryAccess::ReadOnly)->isOpen());
}

// A store moved into place, although the disk reported an error as the move
// was put on it (the folder's sync failed), is saved: the key closes
// without an error, and the next read finds the value.
TEST_F(RegistryTest, AStoreMovedIntoPlaceIsSavedThoughTheDiskReportedAnError) {
  test::FailingFileSystem unconfirmed(desktop.fileSystem(), test::FailingFileSystem::Fault::MoveUnconfirmed);
  desktop.registry().saveThrough(&unconfirmed);
  auto key = openSettings();
  key->writeInteger(u"env", 1);
  EXPECT_NO_THROW(key->close());
  desktop.registry().saveThrough(nullptr);
  EXPECT_EQ(openSettings(RegistryAccess::ReadOnly)->readInteger(u"env"), 1);
}

}  // namespace
}  // namespace sulip::platform
