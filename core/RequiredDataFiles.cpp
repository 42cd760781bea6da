/*
 * Lists the data files Sulip cannot start without, finds the first missing one, and builds the
 * texts shown when a file is missing or unreadable. When a missing file still lies in
 * ProgramData/Sulip beside the executable, the text adds copy instructions. endForDataFile shows a
 * text as an error box and then ends the application.
 */
#include "core/RequiredDataFiles.h"

#include "decoder/LanguageModel.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"

namespace sulip {

// The order (dictionary, language model, traditional script) is the order in which
// firstMissingDataFile checks the files.
std::array<std::filesystem::path, 3> requiredDataFiles(const std::filesystem::path& dataRoot) {
  return {prebuiltDictionaryPath(dataRoot), languageModelPath(dataRoot), traditionalScriptPath(dataRoot)};
}

// Stops at the first absent file, so the message names only one file even when several are
// missing.
std::optional<std::filesystem::path> firstMissingDataFile(const std::filesystem::path& dataRoot) {
  for (const std::filesystem::path& file : requiredDataFiles(dataRoot)) {
    if (!platform::services().fileSystem->fileExists(file)) return file;
  }
  return std::nullopt;
}

namespace {

// The data root of the unpacked folder, ProgramData/Sulip beside the
// executable, when it holds `relative` and is not the data root in use.
std::optional<std::filesystem::path> dataRootBesideExecutable(const std::filesystem::path& relative,
                                                              const std::filesystem::path& dataRoot) {
  const platform::Shell* shell = platform::services().shell;
  if (shell == nullptr) return std::nullopt;
  const std::filesystem::path executable = shell->executablePath();
  // lexically_relative gives an empty path when the file cannot be expressed relative to dataRoot,
  // for example on another drive; then no hint is offered.
  if (executable.empty() || relative.empty()) return std::nullopt;
  const std::filesystem::path beside = executable.parent_path() / "ProgramData" / "Sulip";
  // Both paths are lexically normalized, so one that differs only by "." or ".." segments counts
  // as the data root in use and gets no hint.
  if (beside.lexically_normal() == dataRoot.lexically_normal()) return std::nullopt;
  if (!platform::services().fileSystem->fileExists(beside / relative)) return std::nullopt;
  return beside;
}

}  // namespace

std::u16string missingDataFileText(const std::filesystem::path& file, const std::filesystem::path& dataRoot) {
  std::u16string text = u"Sulip cannot start because this data file is missing:\n" + file.u16string();
  const std::filesystem::path relative = file.lexically_relative(dataRoot);
  if (const std::optional<std::filesystem::path> beside = dataRootBesideExecutable(relative, dataRoot)) {
    text += u"\n\nThe data that came with Sulip is still in the folder it was unpacked to. Copy the folder\n" +
            beside->u16string() + u"\nto\n" + dataRoot.u16string() + u"\nand start Sulip again.";
  }
  return text;
}

std::u16string unreadableDataFileText(const std::filesystem::path& file) {
  return u"Sulip cannot start because this data file cannot be read:\n" + file.u16string();
}

std::u16string unreadableTypingScriptText(const std::filesystem::path& file) {
  return u"Sulip types in the \"Default\" style because this data file cannot be read:\n" + file.u16string();
}

void endForDataFile(std::u16string_view text) {
  toolkit::showMessageBox(text, kStartErrorCaption, platform::mb::kIconError);
  // Without a running Application, only the box is shown and control returns to the caller.
  if (toolkit::Application::exists()) toolkit::Application::current().terminate();
}

}  // namespace sulip
