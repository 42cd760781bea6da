#include "ui/LayoutViewer.h"

#include "core/GlobalObjects.h"
#include "platform/Windows.h"
#include "toolkit/Application.h"

namespace sulip {

TwndKeyboardLayout* _wndKeyboardLayout = nullptr;

namespace {

constexpr std::int32_t kTitleHeight = 32;
constexpr std::int32_t kStatusHeight = 28;
constexpr std::int32_t kPadding = 8;

}  // namespace

TwndKeyboardLayout::TwndKeyboardLayout()
    : toolkit::Form("wndKeyboardLayout", u"TwndKeyboardLayout", platform::ws_ex::kAppWindow) {
  buildComponents();
  onClose = [this](CloseAction&) { FormClose(); };
  // Back to the top of the topmost band as the scale is about to change.
  onBeforeChangeScale = [this] { keepOnTop(); };
  FormCreate();
}

void TwndKeyboardLayout::buildComponents() {
  setCaption(u"Current Layout");
  const std::int32_t pictureWidth = 60 * kQuarter + 13 * kGap;
  const std::int32_t pictureHeight = 5 * kKeyHeight + 4 * kGap;
  const std::int32_t width = pictureWidth + 2 * kPadding;
  const std::int32_t height = kTitleHeight + pictureHeight + 2 * kPadding + kStatusHeight;
  setBounds({200, 200, width, height});

  BorderPanel = &add<toolkit::Panel>("BorderPanel");
  BorderPanel->setBounds({0, 0, width, height});
  scGPPanel4 = &BorderPanel->add<toolkit::Panel>("scGPPanel4");
  scGPPanel4->setBounds({0, 0, width, kTitleHeight});
  CaptionLabel = &scGPPanel4->add<toolkit::Label>("CaptionLabel");
  CaptionLabel->setCaption(u"Current Layout");
  CaptionLabel->setBounds({10, 8, CaptionLabel->width(), CaptionLabel->height()});
  CloseButton = &scGPPanel4->add<toolkit::Button>("CloseButton");
  CloseButton->setGlyph(toolkit::Glyph::close);
  CloseButton->setBounds({width - kTitleHeight, 0, kTitleHeight, kTitleHeight});
  CloseButton->onClick = [this] { CloseButtonClick(); };

  ClientHWND = &BorderPanel->add<toolkit::Panel>("ClientHWND");
  ClientHWND->setBounds({0, kTitleHeight, width, pictureHeight + 2 * kPadding});
  std::int32_t row = -1;
  std::int32_t left = 0;
  for (std::size_t i = 0; i < kViewerKeys.size(); ++i) {
    const ViewerKey& design = kViewerKeys[i];
    if (design.row != row) {
      row = design.row;
      // The space bar's row starts under the C key, as on a real keyboard.
      left = row == 4 ? kPadding + 16 * kQuarter + 4 * kGap : kPadding;
    }
    TSulipKBKey& key = ClientHWND->add<TSulipKBKey>("SulipKBKey" + std::to_string(i + 1));
    std::int32_t keyWidth = design.quarters * kQuarter + (design.quarters / 4 - 1) * kGap;
    // The last key of a full row reaches the right edge, whatever the gaps added up to.
    const bool lastOfRow = i + 1 == kViewerKeys.size() || kViewerKeys[i + 1].row != row;
    if (lastOfRow && row < 4) keyWidth = kPadding + pictureWidth - left;
    key.setBounds({left, kPadding + row * (kKeyHeight + kGap), keyWidth, kKeyHeight});
    left += keyWidth + kGap;
    // The key's name stays in the design table: a button draws its own
    // caption, which would cover the centre text.
    key.setTag(design.tag);
    key.setKey_BaseLabel(std::u16string(design.base));
    key.KeyFont().setSize(11);
    // Placed as designed: the phonetic layout's picture shows the keys
    // without filling them, and so without placing their texts again.
    key.updateUI();
    keys[i] = &key;
  }

  statusPane = &BorderPanel->add<toolkit::Panel>("statusPane");
  statusPane->setBounds({0, height - kStatusHeight, width, kStatusHeight});
  scGPLabel1 = &statusPane->add<toolkit::Label>("scGPLabel1");
  scGPLabel1->setCaption(std::u16string(kNoKeyTableText));
  scGPLabel1->setBounds({10, 6, scGPLabel1->width(), scGPLabel1->height()});
}

void TwndKeyboardLayout::FormCreate() {
  // Clicks on the picture must leave the keyboard focus where the user
  // types. The topmost band is named in the style too, as the system
  // records it after the z-order call, so that every drawing side keeps
  // the window above the others.
  keepOnTop();
  addExStyle(platform::ws_ex::kNoActivate | platform::ws_ex::kTopmost);

  const GlobalObjects& g = globals();
  if (g.currentLayoutName == kPhoneticLayoutName) return;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    TSulipKBKey* key = keys[i];
    if (key->tag() != kUnfilledKeyTag) {
      const KeyCornerTexts texts = viewerCornerTexts(g.currentLayout, kViewerKeys[i].name);
      key->setKey_NormalState(texts.normal);
      key->setKey_ShiftState(texts.shifted);
      key->setKey_AltGrState(texts.altGr);
      key->setKey_ShiftAltGrState(texts.shiftAltGr);
    }
    key->updateUI();
  }
  scGPLabel1->setCaption(g.currentLayout.name);
}

void TwndKeyboardLayout::FormClose() {
  if (_wndKeyboardLayout == this) _wndKeyboardLayout = nullptr;
}

bool keyboardLayoutWindowOpen() { return _wndKeyboardLayout != nullptr; }

void openKeyboardLayoutWindow() {
  if (_wndKeyboardLayout != nullptr) return;
  _wndKeyboardLayout = &toolkit::Application::current().createForm<TwndKeyboardLayout>();
  _wndKeyboardLayout->show();
}

}  // namespace sulip
