#pragma once
// The class library's MessageDlg over the platform's message boxes, and the
// one place that decides what kind of box a box is.
//
// A box is of one of two kinds, decided by where it is shown, never by
// its caller:
// - asked: shown while the program handles what the user did in one of
//   its windows (a click, a menu choice, a choice or text in a control, a
//   dropped file; see UserAction). It is the answer to that: it is shown at
//   once, owned by the form it comes from, takes the keys and returns the
//   answer.
// - a report: every other box, of the program's own work: made as the
//   program starts, inside the keyboard hook (MustNotWait), by posted work,
//   timers and workers' hand-overs, or as the program ends. It waits for
//   the program's loop, holds up nothing (the start-up, the hook, the work
//   that made it) and takes no keys from the application the user types in.
//   When one of the program's own windows has the keys (Screen's active
//   form), the user is in the program: the report takes them, so that
//   Return answers it, and gives them back to that window once answered.

#include <string>
#include <string_view>

namespace sulip::toolkit {

class Form;

// Shows a message box (platform::mb flags) of the kind where it is shown.
// An asked box is owned by `from` while that form is shown, and returns the
// answer. A report returns OK at once and is shown from the loop: at once
// from posted work or a timer, which the loop runs; otherwise once the
// caller has returned (or, during the start-up, once the loop runs; see
// StartUpReports); at once when no loop runs any more (as the program
// ends). A question needs its answer at once: outside the user's action it
// is shown at once, as a report.
int showMessageBox(std::u16string_view text, std::u16string_view caption, unsigned flags,
                   const Form* from = nullptr);

// Where the GUI thread is, for as long as one of the three below lives: what
// decides the kind of a box shown there. The innermost wins.
class BoxContext {
 public:
  BoxContext(const BoxContext&) = delete;
  BoxContext& operator=(const BoxContext&) = delete;

 protected:
  explicit BoxContext(int place);
  ~BoxContext();

 private:
  int outer_;
};

// The handling of what a person did to the program's windows (the
// toolkit's "from the user" operations enter it; so does a run the user
// started to install a layout): a box shown meanwhile is asked. Posted
// work, timers and the keyboard hook that run inside it (a box's own loop)
// are the program's own work again.
class UserAction : BoxContext {
 public:
  UserAction();
};

// Work that must never wait on a box: the keyboard hook, which the system
// removes when it does not return in time. A box made inside, also by the
// hand-overs it runs, is a report shown from the loop once the hook has
// returned.
class MustNotWait : BoxContext {
 public:
  MustNotWait();
  ~MustNotWait();
};

// A posted task, a timer's handler or a hand-over, run by the application's
// loop: the program's own work (Application enters it).
class QueuedWork : BoxContext {
 public:
  QueuedWork();
};

// The program's start-up, for as long as it lives: reports made meanwhile,
// by the start-up's own steps or by what the splash's loop runs, wait for
// the program's loop (Application::run), so that none holds the start-up
// up (no bar, no hook) or shows inside it. Those still waiting when it ends
// (a start that failed or ended before its loop: the installer run, a
// second instance) are shown then.
class StartUpReports {
 public:
  StartUpReports();
  ~StartUpReports();
  StartUpReports(const StartUpReports&) = delete;
  StartUpReports& operator=(const StartUpReports&) = delete;

  // The loop starts: the reports waiting go to it, and later ones too.
  // Application::run calls it.
  static void loopRuns();
};

// Whether a message box of the program stands. The program is modal to it
// as a whole, as the class library's boxes are: until it is answered none
// of the program's windows takes a click, a choice, a drop or typing, and
// the tray icon opens nothing, so that no window the user could open from
// them comes up over the box.
bool messageBoxStands();

enum class MsgDlgType { warning, error, information, confirmation, custom };

// Button sets (TMsgDlgButtons) as bits.
namespace mb {
inline constexpr unsigned kYes = 0x1;
inline constexpr unsigned kNo = 0x2;
inline constexpr unsigned kOk = 0x4;
inline constexpr unsigned kCancel = 0x8;
inline constexpr unsigned kOkCancel = kOk | kCancel;
inline constexpr unsigned kYesNo = kYes | kNo;
inline constexpr unsigned kYesNoCancel = kYes | kNo | kCancel;
}  // namespace mb

// Shows a box with the type's caption ("Warning", "Error", "Information",
// "Confirmation"; a custom box takes the application's title) and icon,
// through showMessageBox, and returns the chosen button as a modal result
// (mr::kOk ... mr::kNo). Button sets other than OK, OK/Cancel, Yes/No and
// Yes/No/Cancel show OK alone.
int messageDlg(std::u16string_view text, MsgDlgType type, unsigned buttons, int helpContext = 0);

}  // namespace sulip::toolkit
