/*
 * Picks the key that deciphers the decoder model from the settings key, then loads the model with
 * it. The default key is parsed first as the fallback. A missing value falls back silently, while
 * a value of another type, or text that does not parse, is reported on errors before the fallback
 * is used.
 */
#include "core/ModelKeySetting.h"

#include "core/RegistrySettings.h"
#include "core/base/TextConversions.h"
#include "decoder/LanguageModel.h"
#include "decoder/PhoneticDecoder.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace sulip {

AesKey readModelKeySetting(std::ostream& errors) {
  const AesKey fallback = *parseModelKey(kDefaultModelKey);
  const auto key = platform::services().registry->open(RegistrySettings::kSettingsKey,
                                                       platform::RegistryAccess::ReadOnly);
  const platform::RegistryType type = key->valueType(kModelKeyValue);
  if (type == platform::RegistryType::None) return fallback;
  if (type != platform::RegistryType::String && type != platform::RegistryType::ExpandString) {
    errors << "Sulip: the modelKey setting is not a text; using the default model key\n";
    return fallback;
  }
  const std::optional<AesKey> parsed = parseModelKey(toUtf8(key->readString(kModelKeyValue)));
  if (!parsed) {
    errors << "Sulip: the modelKey setting is not 16 printable ASCII characters; using the default model key\n";
    return fallback;
  }
  return *parsed;
}

void loadLanguageModelFromSettings(const std::filesystem::path& dataRoot, std::ostream& errors) {
  // The setting is read afresh on every load, so a changed value applies at the next load.
  loadLanguageModel(languageModelPath(dataRoot), readModelKeySetting(errors), phoneticDecoder);
}

}  // namespace sulip
