#pragma once
// The current-layout viewer: a keyboard picture of the fixed layout in
// force when the window was opened, each key showing in its corners what
// the layout types for it normally, with Shift, with AltGr and with both.
// The picture is a snapshot: choosing another layout changes it only in
// the next window. The built-in phonetic layout has no key table, so its
// picture keeps the window's own texts.
//
// The window never takes the keyboard focus and stays in the topmost band,
// so it can stand beside the application being typed into.

#include <array>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "ui/KeyControl.h"
#include "ui/LayoutViewerKeys.h"

namespace sulip {

class TwndKeyboardLayout : public toolkit::Form {
 public:
  // The status text while the phonetic layout is in force.
  static constexpr std::u16string_view kNoKeyTableText = u"Sulip Phonetic: no key table";
  // Key size and spacing in pixels at 100 %.
  static constexpr std::int32_t kQuarter = 13;
  static constexpr std::int32_t kKeyHeight = 52;
  static constexpr std::int32_t kGap = 4;

  TwndKeyboardLayout();

  toolkit::Panel* scGPPanel4 = nullptr;  // title
  toolkit::Label* CaptionLabel = nullptr;
  toolkit::Button* CloseButton = nullptr;
  toolkit::Panel* BorderPanel = nullptr;
  toolkit::Panel* ClientHWND = nullptr;
  toolkit::Panel* statusPane = nullptr;
  toolkit::Label* scGPLabel1 = nullptr;  // the layout's name
  // SulipKBKey1 ... SulipKBKey55, each showing the layout's outputs for the
  // key name of kViewerKeys at its index.
  std::array<TSulipKBKey*, kViewerKeys.size()> keys{};

  void CloseButtonClick() { close(); }

 private:
  void buildComponents();
  void FormCreate();
  void FormClose();
};

// The one open viewer; null while none is open.
extern TwndKeyboardLayout* _wndKeyboardLayout;

// Opens a new viewer, filled from the layout in force now, unless one is
// open already, in which case nothing happens.
void openKeyboardLayoutWindow();
bool keyboardLayoutWindowOpen();

}  // namespace sulip
