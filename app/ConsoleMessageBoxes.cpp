/*
 * Writes each box to the output stream under a lock, caption first. A Yes/No, Yes/No/Cancel or
 * OK/Cancel box then reads one answer line; every other box returns OK at once.
 */
#include "app/ConsoleMessageBoxes.h"

#include <string>

#include "core/base/TextConversions.h"

namespace sulip {

int ConsoleMessageBoxes::present(std::u16string_view text, std::u16string_view caption, unsigned flags,
                              const Placement&) {
  std::lock_guard lock(mutex_);
  out_ << toUtf8(caption) << ": " << toUtf8(text) << '\n';
  // The low four bits of the flags pick the buttons. For example, kOkCancel returns OK for a "y"
  // line and Cancel for anything else.
  const unsigned buttons = flags & 0xF;
  const bool yesNo = buttons == platform::mb::kYesNo || buttons == platform::mb::kYesNoCancel;
  const bool okCancel = buttons == platform::mb::kOkCancel;
  if (!yesNo && !okCancel) {
    out_.flush();
    return platform::mb::kAnswerOk;
  }
  const int agree = yesNo ? platform::mb::kAnswerYes : platform::mb::kAnswerOk;
  const int refuse = yesNo ? platform::mb::kAnswerNo : platform::mb::kAnswerCancel;
  out_ << (yesNo ? "[y/n] " : "[y = OK / n = Cancel] ");
  out_.flush();
  std::string line;
  // No answer stream, end of input, an empty line or any other first letter all count as refusal.
  const bool agreed = answers_ != nullptr && std::getline(*answers_, line) && !line.empty() &&
                      (line[0] == 'y' || line[0] == 'Y');
  out_ << (agreed ? "yes" : "no") << '\n';
  out_.flush();
  return agreed ? agree : refuse;
}

}  // namespace sulip
