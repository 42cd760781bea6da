#pragma once
// The class library's MessageDlg over the platform's message boxes.

#include <string>
#include <string_view>

namespace sulip::toolkit {

class Form;

// A message box of the program's run (platform::mb flags), returning the
// answer. Shown from a form (`from`, while it is shown), it is owned by
// that form; opened by queued work (a posted task, a timer), it is a report
// from the background, which leaves the keys with the application the user
// types in.
int showMessageBox(std::u16string_view text, std::u16string_view caption, unsigned flags,
                   const Form* from = nullptr);

// A report of the program's own work in a message box (platform::mb
// flags), shown from the message loop once the caller has returned: the
// keyboard hook, which may make one, must never wait on a box. It is a
// background box, which leaves the keys with the application the user types
// in, where the next Space would otherwise answer it unread. Without a
// running loop it is shown at once.
void reportFromTheLoop(std::u16string text, std::u16string caption, unsigned flags);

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

// Shows a modal box with the type's caption ("Warning", "Error",
// "Information", "Confirmation"; a custom box takes the application's
// title) and icon, and returns the chosen button as a modal result
// (mr::kOk ... mr::kNo). Button sets other than OK, OK/Cancel, Yes/No and
// Yes/No/Cancel show OK alone.
int messageDlg(std::u16string_view text, MsgDlgType type, unsigned buttons, int helpContext = 0);

}  // namespace sulip::toolkit
