#pragma once
// The on-screen keyboard: a small window above all others that types into
// the application with the keyboard focus. Its English page is laid out
// like a US keyboard, with a one-shot Shift and a Caps Lock that relabel
// the keys; its Bangla page types single characters and common clusters.
// The window never takes the focus, so what it types reaches the
// application the user is typing into.

#include <array>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"
#include "ui/OnScreenKeyboardKeys.h"

namespace sulip {

class TwndSulipOnScreenKeyaboard : public toolkit::Form {
 public:
  TwndSulipOnScreenKeyaboard();

  // --- Components. ---

  toolkit::Panel* scGPPanel4 = nullptr;  // title
  toolkit::Label* CaptionLabel = nullptr;
  toolkit::Button* CloseButton = nullptr;
  toolkit::Button* MinButton = nullptr;
  toolkit::Panel* leftPane = nullptr;
  toolkit::Button* btnGen = nullptr;  // English page
  toolkit::Button* btnUI = nullptr;   // Bangla page
  toolkit::PageViewer* scPageViewer3 = nullptr;
  toolkit::Page* oskEN = nullptr;
  toolkit::Page* oksBN = nullptr;
  // The 47 character keys, in the order of kEnglishKeys.
  std::array<toolkit::Button*, kEnglishKeys.size()> characterKeys{};
  toolkit::Button* statTAB = nullptr;
  toolkit::Button* statCaps = nullptr;
  toolkit::Button* LShift = nullptr;
  toolkit::Button* Rshift = nullptr;
  toolkit::Button* statSpace = nullptr;
  toolkit::Button* keyEnter = nullptr;
  toolkit::Button* keyBackspace = nullptr;
  toolkit::Button* sBitBtn98 = nullptr;  // the Bangla page's Backspace
  toolkit::Timer bkspcTimer{"bkspcTimer", kBackspaceRepeatDelay, false};

  // --- Handlers. ---

  void btnGenClick(const toolkit::Control& sender);
  void KBKey_KClick(const toolkit::Control& sender);
  void LShiftClick();
  void statCapsClick();
  void sBitBtn41Click(const toolkit::Control& sender);
  void backspaceMouseDown();
  void backspaceMouseUp();
  void bkspcTimerTimer();
  void CloseButtonClick() { close(); }
  // Down to the task-bar button, from which the user brings it back.
  void MinButtonClick() { minimize(); }
  // Anyone's change of the window's place or z-order (another program's
  // topmost window, say) puts it back on top; its own keepOnTop, which
  // neither moves, sizes nor activates, is left alone.
  void afterWindowPosChanged(unsigned flags);

  // The captions of the 47 character keys from the Shift and Caps state.
  void setKeyLabels();

  const OnScreenKeyboardTyping& typing() const { return typing_; }

 private:
  void buildComponents();
  void buildEnglishPage();
  void buildBanglaPage();
  void FormCreate();
  void FormClose();

  OnScreenKeyboardTyping typing_;
};

// The one open on-screen keyboard; null while none is open.
extern TwndSulipOnScreenKeyaboard* _wndSulipOnScreenKeyaboard;

// Opens a new keyboard (English page, Shift off, Caps as the system's)
// unless one is open already, in which case nothing happens.
void openOnScreenKeyboard();
bool onScreenKeyboardOpen();

}  // namespace sulip
