/*
 * Builds and runs the encoding converter window: a drawn caption bar, a bar with an encoding list
 * and a Convert button, and two text boxes for the source and the result. Choosing a list entry
 * hands its name to the converter's chosen-encoding state. Pressing the button converts the source
 * box's lines, joined by line breaks, with that encoding, then shows either the result or an error
 * box. One instance lives in _wndEncodingConverter, set when the window is opened and emptied by
 * its close handler.
 */
#include "ui/ConverterWindow.h"

#include <optional>

#include "platform/Services.h"
#include "platform/Windows.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "ui/CaptionBar.h"
#include "ui/ConverterWindowEncodings.h"

namespace sulip {

TwndEncodingConverter* _wndEncodingConverter = nullptr;

namespace {

constexpr std::int32_t kWidth = 560;
constexpr std::int32_t kHeight = 460;
constexpr std::int32_t kTitleHeight = 32;
constexpr std::int32_t kPadding = 10;
constexpr std::int32_t kBarHeight = 30;

// The memo's lines joined by line breaks, without one after the last line.
std::u16string joinedLines(const toolkit::Memo& memo) {
  // An empty memo gives an empty string; lines are joined with a carriage return and line feed.
  std::u16string text;
  for (const std::u16string& line : memo.lines()) {
    if (&line != &memo.lines().front()) text += u"\r\n";
    text += line;
  }
  return text;
}

}  // namespace

TwndEncodingConverter::TwndEncodingConverter()
    : toolkit::Form("wndEncodingConverter", u"TwndEncodingConverter", platform::ws_ex::kAppWindow) {
  buildComponents();
  onClose = [this](CloseAction&) { FormClose(); };
  // Back to the top of the topmost band once the new scale is laid out.
  onChangeScale = [this] { keepOnTop(); };
  // FormCreate fills the encoding list, so it must follow buildComponents.
  FormCreate();
}

void TwndEncodingConverter::buildComponents() {
  setCaption(u"Encoding Converter");
  setBounds({240, 160, kWidth, kHeight});

  InkwrightSulipWndClientArea1 = &add<toolkit::Panel>("InkwrightSulipWndClientArea1");
  InkwrightSulipWndClientArea1->setBounds({0, 0, kWidth, kHeight});
  const CaptionBar bar = addCaptionBar(*InkwrightSulipWndClientArea1, u"Encoding Converter", kWidth, kTitleHeight);
  scGPPanel2 = bar.panel;
  CaptionLabel = bar.caption;
  CloseButton = bar.close;
  CloseButton->onClick = [this] { CloseButtonClick(); };

  // The encoding list and the button on one bar, the two boxes below.
  sPanel1 = &InkwrightSulipWndClientArea1->add<toolkit::Panel>("sPanel1");
  // The bar is 30 + 2 * 10 = 50 high, with the list and the button set at the padding inside it.
  sPanel1->setBounds({0, kTitleHeight, kWidth, kBarHeight + 2 * kPadding});
  listerEncodings = &sPanel1->add<toolkit::ComboBox>("listerEncodings");
  listerEncodings->setStyle(toolkit::ComboBox::Style::dropDownList);
  listerEncodings->setBounds({kPadding, kPadding, 260, kBarHeight});
  listerEncodings->onChange = [this] { listerEncodingsChange(); };
  btnSulipConvert = &sPanel1->add<toolkit::Button>("btnSulipConvert");
  btnSulipConvert->setCaption(u"Convert");
  // Right-aligned at 560 - 10 - 120 = 430.
  btnSulipConvert->setBounds({kWidth - kPadding - 120, kPadding, 120, kBarHeight});
  btnSulipConvert->onClick = [this] { btnSulipConvertClick(); };

  const std::int32_t boxesTop = kTitleHeight + kBarHeight + 2 * kPadding;
  // boxesTop is 32 + 30 + 20 = 82, so each box is (460 - 82 - 30) / 2 = 174 high, leaving one
  // padding above, between and below the two boxes.
  const std::int32_t boxHeight = (kHeight - boxesTop - 3 * kPadding) / 2;
  sPanel2 = &InkwrightSulipWndClientArea1->add<toolkit::Panel>("sPanel2");
  sPanel2->setBounds({0, boxesTop, kWidth, kHeight - boxesTop});
  srcTextset = &sPanel2->add<toolkit::Memo>("srcTextset");
  srcTextset->setBounds({kPadding, kPadding, kWidth - 2 * kPadding, boxHeight});
  resultTextset = &sPanel2->add<toolkit::Memo>("resultTextset");
  // The second box starts at 20 + 174 = 194 inside the panel and ends at 368, 10 above the panel's
  // 378-pixel bottom.
  resultTextset->setBounds({kPadding, 2 * kPadding + boxHeight, kWidth - 2 * kPadding, boxHeight});
}

void TwndEncodingConverter::FormCreate() {
  setDoubleBuffered(true);
  setGlassFrame({.enabled = true, .top = 1});
  // Names are moved into the list in the order the converter returns them.
  for (std::u16string& name : listConverterEncodingNames()) listerEncodings->addItem(std::move(name));
}

void TwndEncodingConverter::listerEncodingsChange() {
  // The list offers registered names only; anything else is left alone.
  chooseConverterEncoding(listerEncodings->text());
}

void TwndEncodingConverter::btnSulipConvertClick() {
  // An empty result means the conversion failed; the result box then keeps its old text and an
  // error box owned by this window is shown.
  const std::optional<std::u16string> converted = convertWithChosenEncoding(joinedLines(*srcTextset));
  if (!converted) {
    toolkit::showMessageBox(kConvertFailedText, u"Sulip", platform::mb::kOk | platform::mb::kIconError, this);
    return;
  }
  resultTextset->setText(*converted);
}

void TwndEncodingConverter::FormClose() {
  // Compared with this, so that closing a window that is not the recorded one leaves the pointer
  // alone.
  if (_wndEncodingConverter == this) _wndEncodingConverter = nullptr;
}

bool encodingConverterWindowOpen() { return _wndEncodingConverter != nullptr; }

void openEncodingConverterWindow() {
  // While a window is recorded, nothing happens; otherwise the pointer is stored before show().
  if (_wndEncodingConverter != nullptr) return;
  _wndEncodingConverter = &toolkit::Application::current().createForm<TwndEncodingConverter>();
  _wndEncodingConverter->show();
}

}  // namespace sulip
