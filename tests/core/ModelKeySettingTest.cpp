/*
 * Checks that readModelKeySetting turns the modelKey text under the settings key into a key with
 * parseModelKey, and falls back to the parsed default key whenever the value cannot be used. Only
 * a missing value falls back quietly; an unusable text or a value that is not a text also writes a
 * line naming modelKey to the error stream the caller passes in.
 */
#include "core/ModelKeySetting.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/RegistrySettings.h"
#include "decoder/LanguageModel.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip {
namespace {

using platform::RegistryAccess;

class ModelKeySettingTest : public ::testing::Test {
 protected:
  // Opens with CreateIfMissing, so a test can write a value before the settings key exists.
  std::unique_ptr<platform::RegistryKey> settingsKey() {
    return platform::services().registry->open(RegistrySettings::kSettingsKey, RegistryAccess::CreateIfMissing);
  }

  platform::SimulatedDesktop desktop;
  // Receives the reader's complaints; each test checks either that it stays empty or that it holds
  // the expected words.
  std::ostringstream errors;
};

TEST_F(ModelKeySettingTest, MissingValueGivesTheDefaultKeyQuietly) {
  EXPECT_EQ(readModelKeySetting(errors), *parseModelKey(kDefaultModelKey));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(ModelKeySettingTest, AValidTextIsTheKey) {
  settingsKey()->writeString(kModelKeyValue, u"0123456789abcdef");
  EXPECT_EQ(readModelKeySetting(errors), *parseModelKey("0123456789abcdef"));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(ModelKeySettingTest, UnusableValuesFallBackToTheDefaultWithALine) {
  // These texts are empty, too short, 17 characters, and 16 units whose last is outside 0-9 and
  // a-f, so the right length alone does not make a key.
  const std::u16string texts[] = {u"", u"short", u"0123456789abcdefg", u"0123456789abcde\u0995"};
  for (const std::u16string& text : texts) {
    // Cleared before each case so that the search below sees only this case's line.
    errors.str("");
    settingsKey()->writeString(kModelKeyValue, text);
    EXPECT_EQ(readModelKeySetting(errors), *parseModelKey(kDefaultModelKey));
    EXPECT_NE(errors.str().find("modelKey"), std::string::npos);
  }
  errors.str("");
  // An integer under the same name is not converted to text; it is rejected with its own "not a
  // text" message.
  settingsKey()->writeInteger(kModelKeyValue, 16);
  EXPECT_EQ(readModelKeySetting(errors), *parseModelKey(kDefaultModelKey));
  EXPECT_NE(errors.str().find("not a text"), std::string::npos);
}

}  // namespace
}  // namespace sulip
