#include "toolkit/Dialogs.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"

namespace sulip::toolkit {

namespace {

// Where this thread is, the innermost first: what decides a box's kind.
enum Where : int { programWork, userAction, queuedWork };
thread_local int where = programWork;
// How deep inside work that must not wait, whatever runs inside it.
thread_local int mustNotWaitDepth = 0;

struct Box {
  std::u16string text;
  std::u16string caption;
  unsigned flags = 0;
};

// The reports made during the start-up, until its loop runs.
struct HeldReports {
  std::mutex mutex;
  bool holding = false;
  std::vector<Box> boxes;
};
HeldReports& heldReports() {
  static HeldReports held;
  return held;
}

bool onGuiThread() {
  return !Application::exists() || Application::current().guiThread() == std::this_thread::get_id();
}

bool asked() { return where == userAction && mustNotWaitDepth == 0 && onGuiThread(); }

int present(std::u16string_view text, std::u16string_view caption, unsigned flags,
            const platform::MessageBoxes::Placement& placement) {
  return platform::services().messageBoxes->show(text, caption, flags, placement);
}

// A report leaves the keys where the user types, unless that is in one of
// the program's own windows: then it takes them from that window, as a box
// it showed would, and gives them back once answered.
platform::MessageBoxes::Placement reportPlacement() {
  if (const Form* form = screen().activeForm(); form != nullptr && form->visible() && form->handle() != 0) {
    return {.owner = form->handle()};
  }
  return {.background = true};
}

int showReportNow(std::u16string_view text, std::u16string_view caption, unsigned flags) {
  return present(text, caption, flags, reportPlacement());
}

void report(Box box) {
  {
    HeldReports& held = heldReports();
    const std::lock_guard lock(held.mutex);
    if (held.holding) {
      held.boxes.push_back(std::move(box));
      return;
    }
  }
  // Posted work and timers are the loop's own turn: nothing waits there.
  if (where == queuedWork && mustNotWaitDepth == 0 && onGuiThread()) {
    showReportNow(box.text, box.caption, box.flags);
    return;
  }
  if (Application::exists() && !Application::current().terminated()) {
    Application::current().post(
        [box = std::move(box)] { showReportNow(box.text, box.caption, box.flags); });
    return;
  }
  showReportNow(box.text, box.caption, box.flags);
}

std::vector<Box> takeHeldReports(bool holdOn) {
  HeldReports& held = heldReports();
  const std::lock_guard lock(held.mutex);
  held.holding = holdOn;
  return std::exchange(held.boxes, {});
}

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
  if (asked()) {
    platform::MessageBoxes::Placement placement;
    if (from != nullptr && from->visible()) placement.owner = from->handle();
    return present(text, caption, flags, placement);
  }
  if ((flags & platform::mb::kButtonsMask) != platform::mb::kOk) return showReportNow(text, caption, flags);
  report({std::u16string(text), std::u16string(caption), flags});
  return platform::mb::kAnswerOk;
}

BoxContext::BoxContext(int place) : outer_(std::exchange(where, place)) {}
BoxContext::~BoxContext() { where = outer_; }

UserAction::UserAction() : BoxContext(userAction) {}

MustNotWait::MustNotWait() : BoxContext(programWork) { ++mustNotWaitDepth; }
MustNotWait::~MustNotWait() { --mustNotWaitDepth; }

QueuedWork::QueuedWork() : BoxContext(queuedWork) {}

StartUpReports::StartUpReports() { takeHeldReports(true); }

StartUpReports::~StartUpReports() {
  // No loop will show them.
  for (const Box& box : takeHeldReports(false)) {
    try {
      showReportNow(box.text, box.caption, box.flags);
    } catch (...) {
      // A box that cannot be shown leaves nothing to tell it with.
    }
  }
}

void StartUpReports::loopRuns() {
  for (const Box& box : takeHeldReports(false)) report(box);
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
