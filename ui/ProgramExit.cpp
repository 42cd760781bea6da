/*
 * Saves the settings and then the learned words at exit, each in its own try block, and turns any
 * std::exception from either into an error box rather than letting it escape.
 */
#include "ui/ProgramExit.h"

#include <exception>
#include <string>

#include "core/RegistrySettings.h"
#include "core/base/TextConversions.h"
#include "dictionaries/UserCandidates.h"
#include "platform/Services.h"
#include "toolkit/Dialogs.h"

namespace sulip {

namespace {

// Puts the context line, a blank line and the exception's text into one box; if showing the box
// throws too, that is swallowed.
void report(std::u16string_view what, const std::exception& error) {
  std::u16string text(what);
  text += u"\n\n";
  text += toUtf16(error.what());
  try {
    toolkit::showMessageBox(text, kExitCaption, platform::mb::kOk | platform::mb::kIconError);
  } catch (...) {
    // Nothing is left to tell it with; the exit goes on.
  }
}

}  // namespace

void saveSettingsAndLearnedWords(const RegistrySettings& settings, UserCandidates& learnedWords) {
  try {
    settings.saveAll();
  } catch (const std::exception& error) {
    report(u"The settings could not be saved.", error);
  }
  try {
    learnedWords.saveAtExit();
  } catch (const std::exception& error) {
    report(u"The learned words could not be saved.", error);
  }
}

}  // namespace sulip
