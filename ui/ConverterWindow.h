#pragma once
// The encoding converter window: the user picks an installed encoding from
// a fixed list, puts text into the source box and presses Convert; the
// result box then holds the converted text. The direction is the chosen
// encoding file's: a file whose "encoding" is "Unicode" reads legacy text,
// any other writes it. The choice lives in the encoding processor, so it
// outlasts the window.

#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace sulip {

class TwndEncodingConverter : public toolkit::Form {
 public:
  static constexpr std::u16string_view kConvertFailedText =
      u"The chosen encoding file is damaged: its character map could not be applied.";

  TwndEncodingConverter();

  toolkit::Panel* scGPPanel2 = nullptr;  // caption bar
  toolkit::Label* CaptionLabel = nullptr;
  toolkit::Button* CloseButton = nullptr;
  toolkit::Panel* InkwrightSulipWndClientArea1 = nullptr;
  toolkit::Panel* sPanel1 = nullptr;
  toolkit::Panel* sPanel2 = nullptr;
  toolkit::ComboBox* listerEncodings = nullptr;
  toolkit::Button* btnSulipConvert = nullptr;
  toolkit::Memo* srcTextset = nullptr;
  toolkit::Memo* resultTextset = nullptr;

  void listerEncodingsChange();
  void btnSulipConvertClick();
  void CloseButtonClick() { close(); }

 private:
  void buildComponents();
  void FormCreate();
  void FormClose();
};

// The one open converter window; null while none is open.
extern TwndEncodingConverter* _wndEncodingConverter;

void openEncodingConverterWindow();
bool encodingConverterWindowOpen();

}  // namespace sulip
