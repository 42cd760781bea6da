#include "toolkit/Dialogs.h"

#include <thread>
#include <utility>

#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace sulip::toolkit {

namespace {

std::u16string captionOf(MsgDlgType type) {
  switch (type) {
    case MsgDlgType::warning:
      return u"Warning";
    case MsgDlgType::error:
      return u"Error";
    case MsgDlgType::information:
      return u"Information";
    case MsgDlgType::confirmation:
      return u"Confirmation";
    case MsgDlgType::custom:
      break;
  }
  return Application::exists() ? Application::current().title() : std::u16string();
}

unsigned iconOf(MsgDlgType type) {
  switch (type) {
    case MsgDlgType::warning:
      return platform::mb::kIconWarning;
    case MsgDlgType::error:
      return platform::mb::kIconError;
    case MsgDlgType::information:
      return platform::mb::kIconInformation;
    case MsgDlgType::confirmation:
      return platform::mb::kIconQuestion;
    case MsgDlgType::custom:
      break;
  }
  return 0;
}

unsigned buttonsOf(unsigned buttons) {
  switch (buttons) {
    case mb::kOkCancel:
      return platform::mb::kOkCancel;
    case mb::kYesNo:
      return platform::mb::kYesNo;
    case mb::kYesNoCancel:
      return platform::mb::kYesNoCancel;
    default:
      return platform::mb::kOk;
  }
}

}  // namespace

int showMessageBox(std::u16string_view text, std::u16string_view caption, unsigned flags, const Form* from) {
  platform::MessageBoxes::Placement placement;
  if (from != nullptr && from->visible()) placement.owner = from->handle();
  placement.background = Application::exists() && Application::current().guiThread() == std::this_thread::get_id() &&
                         Application::current().runningQueuedWork();
  return platform::services().messageBoxes->show(text, caption, flags, placement);
}

void reportFromTheLoop(std::u16string text, std::u16string caption, unsigned flags) {
  auto show = [text = std::move(text), caption = std::move(caption), flags] {
    platform::services().messageBoxes->show(text, caption, flags,
                                            platform::MessageBoxes::Placement{.background = true});
  };
  if (Application::exists() && !Application::current().terminated()) {
    Application::current().post(std::move(show));
  } else {
    show();
  }
}

bool messageBoxStands() {
  return platform::servicesInstalled() && platform::services().messageBoxes != nullptr &&
         platform::services().messageBoxes->standing();
}

int messageDlg(std::u16string_view text, MsgDlgType type, unsigned buttons, int) {
  // The box's answers (IDOK ... IDNO) are the modal results.
  return showMessageBox(text, captionOf(type), buttonsOf(buttons) | iconOf(type));
}

}  // namespace sulip::toolkit
