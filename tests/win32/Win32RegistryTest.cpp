/*
 * Tests Win32Registry against the real HKEY_CURRENT_USER hive, each test working in a key below
 * Software\SulipWin32Test. The fixture's plant helper writes raw values straight through the Win32
 * API, so reads can be checked against types and sizes the wrapper itself would not produce. The
 * tests cover round trips of each value type, wrong-typed or malformed values, and keys that are
 * missing or opened read-only.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/win32/Win32Desktop.h"

namespace sulip::platform::win32 {
namespace {

// A key of its own under HKCU\Software, removed after each test.
class Win32RegistryTest : public ::testing::Test {
 protected:
  Win32Registry registry;
  // The last part of the path is non-ASCII, so key names must survive the UTF-16 path; the
  // char16_t data is passed to the W functions by reinterpret_cast, since both use 16-bit units.
  const std::u16string path = u"Software\\SulipWin32Test\\" + std::u16string(u"\u09B8\u09C1\u09B2\u09BF\u09AA");

  // Deleting the parent removes the test key and everything under it; when no test created it, the
  // call just fails, and that result is ignored.
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\SulipWin32Test"); }

  // Stores a value the program would never write, straight through the API.
  void plant(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // A failing ASSERT in this void helper returns only from plant, so the calling test keeps
    // running.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(path.c_str()), 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }
};

TEST_F(Win32RegistryTest, ValuesOfEachTypeRoundTrip) {
  // Leading and trailing backslashes are expected to reach the same key as the plain path that is
  // opened read-only later in this test.
  auto key = registry.open(u"\\" + path + u"\\", RegistryAccess::CreateIfMissing);
  ASSERT_TRUE(key->isOpen());
  // INT_MIN, INT_MAX and -1 check that the sign bit survives storage as a DWORD.
  const std::int32_t integers[] = {0, 1, -1, INT_MIN, INT_MAX, 1234567};
  for (std::int32_t value : integers) {
    key->writeInteger(u"Number", value);
    EXPECT_EQ(key->readInteger(u"number"), value);  // names ignore case
  }
  EXPECT_EQ(key->valueType(u"Number"), RegistryType::DWord);

  key->writeBool(u"Flag", true);
  EXPECT_TRUE(key->readBool(u"Flag"));
  // Reading the bool back as an integer gives 1, which shows a bool is stored as a DWORD.
  EXPECT_EQ(key->readInteger(u"Flag"), 1);
  key->writeBool(u"Flag", false);
  EXPECT_FALSE(key->readBool(u"Flag"));

  const std::u16string strings[] = {u"", u"Lohit Bengali", u"\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE",
                                    u"C:\\Program Files\\x y\\"};
  for (const std::u16string& text : strings) {
    key->writeString(u"Text", text);
    EXPECT_EQ(key->readString(u"Text"), text);
  }
  EXPECT_EQ(key->valueType(u"Text"), RegistryType::String);

  // A write replaces a value of another type.
  key->writeInteger(u"Text", 7);
  EXPECT_EQ(key->readInteger(u"Text"), 7);

  // What one handle wrote, another reads.
  auto again = registry.open(path, RegistryAccess::ReadOnly);
  ASSERT_TRUE(again->isOpen());
  // 1234567 is the last value the integer loop wrote.
  EXPECT_EQ(again->readInteger(u"Number"), 1234567);
}

TEST_F(Win32RegistryTest, WrongTypedValuesReadAsMissing) {
  const wchar_t text[] = L"12";
  const BYTE binary[] = {1, 0, 0, 0};
  const WORD shortDword = 1;
  const DWORD dword = 5;
  const wchar_t expandable[] = L"%TEMP%\\x";
  // sizeof on the array counts the terminating null character.
  plant(L"Text", REG_SZ, text, sizeof text);
  plant(L"Binary", REG_BINARY, binary, sizeof binary);
  // This REG_DWORD holds only two bytes and must be refused rather than read as 1.
  plant(L"Short", REG_DWORD, &shortDword, sizeof shortDword);
  plant(L"Number", REG_DWORD, &dword, sizeof dword);
  plant(L"Expandable", REG_EXPAND_SZ, expandable, sizeof expandable);
  // The four bytes hold just the two wide characters with no terminator, yet readString must still
  // return "ab".
  plant(L"Unterminated", REG_SZ, L"ab", 4);

  auto key = registry.open(path, RegistryAccess::ReadOnly);
  ASSERT_TRUE(key->isOpen());
  for (const char16_t* name : {u"Text", u"Binary", u"Short", u"Expandable", u"Missing"}) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    // Integer and bool reads throw for every one of these names, including the missing one;
    // readString of a missing value instead returns an empty string.
    EXPECT_THROW(key->readInteger(name), RegistryError);
    EXPECT_THROW(key->readBool(name), RegistryError);
  }
  EXPECT_THROW(key->readString(u"Number"), RegistryError);
  EXPECT_THROW(key->readString(u"Binary"), RegistryError);
  EXPECT_EQ(key->readString(u"Missing"), u"");
  EXPECT_FALSE(key->valueExists(u"Missing"));
  EXPECT_EQ(key->valueType(u"Missing"), RegistryType::None);

  EXPECT_EQ(key->valueType(u"Binary"), RegistryType::Binary);
  EXPECT_EQ(key->readString(u"Expandable"), u"%TEMP%\\x");  // not expanded
  EXPECT_EQ(key->readString(u"Unterminated"), u"ab");
  EXPECT_EQ(key->readInteger(u"Number"), 5);
}

TEST_F(Win32RegistryTest, ReadOnlyAndMissingKeys) {
  // The key has not been created yet here, so the handle reports itself not open. It still answers
  // reads with empty or false results, and it throws on writes.
  auto missing = registry.open(path, RegistryAccess::ReadOnly);
  EXPECT_FALSE(missing->isOpen());
  EXPECT_FALSE(missing->valueExists(u"Any"));
  EXPECT_EQ(missing->readString(u"Any"), u"");
  EXPECT_THROW(missing->writeInteger(u"Any", 1), RegistryError);
  EXPECT_FALSE(missing->deleteValue(u"Any"));

  // The temporary CreateIfMissing handle creates the key that the read-only handle then opens.
  registry.open(path, RegistryAccess::CreateIfMissing)->writeInteger(u"Kept", 3);
  auto readOnly = registry.open(path, RegistryAccess::ReadOnly);
  ASSERT_TRUE(readOnly->isOpen());
  EXPECT_THROW(readOnly->writeString(u"Kept", u"x"), RegistryError);
  EXPECT_EQ(readOnly->readInteger(u"Kept"), 3);

  auto writable = registry.open(path, RegistryAccess::CreateIfMissing);
  // The deletion ignores case and returns true only when a value was actually removed.
  EXPECT_TRUE(writable->deleteValue(u"KEPT"));
  EXPECT_FALSE(writable->deleteValue(u"Kept"));
  EXPECT_FALSE(writable->valueExists(u"Kept"));
}

}  // namespace
}  // namespace sulip::platform::win32
