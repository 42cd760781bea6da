#include "core/RequiredDataFiles.h"

#include "decoder/LanguageModel.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "toolkit/Application.h"

namespace sulip {

std::array<std::filesystem::path, 3> requiredDataFiles(const std::filesystem::path& dataRoot) {
  return {prebuiltDictionaryPath(dataRoot), languageModelPath(dataRoot), traditionalScriptPath(dataRoot)};
}

std::optional<std::filesystem::path> firstMissingDataFile(const std::filesystem::path& dataRoot) {
  for (const std::filesystem::path& file : requiredDataFiles(dataRoot)) {
    if (!platform::services().fileSystem->fileExists(file)) return file;
  }
  return std::nullopt;
}

std::u16string missingDataFileText(const std::filesystem::path& file) {
  return u"Sulip cannot start because this data file is missing:\n" + file.u16string();
}

std::u16string unreadableDataFileText(const std::filesystem::path& file) {
  return u"Sulip cannot start because this data file cannot be read:\n" + file.u16string();
}

std::u16string unreadableTypingScriptText(const std::filesystem::path& file) {
  return u"Sulip types in the \"Default\" style because this data file cannot be read:\n" + file.u16string();
}

void endForDataFile(std::u16string_view text) {
  platform::services().messageBoxes->show(text, kStartErrorCaption, platform::mb::kIconError);
  if (toolkit::Application::exists()) toolkit::Application::current().terminate();
}

}  // namespace sulip
