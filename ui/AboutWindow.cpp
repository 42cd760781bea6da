/*
 * Builds and runs the about window: a form with a drawn caption bar over a page viewer of three
 * pages. The first page shows the program's picture, name, version and details with two buttons,
 * and the other two each hold a read-only long text with a back button. Every page button keeps
 * its target page's index in its tag, and one click handler switches to that page and scrolls both
 * texts to the top. The constructor builds the controls, wires the handlers and applies the DWM
 * frame before FormCreate fills in the version and the theme picture, so the controls must already
 * exist by then. One instance is kept in _wndSulip, set when the window is opened and emptied by
 * its close handler.
 */
#include "ui/AboutWindow.h"

#include <algorithm>

#include "core/GlobalObjects.h"
#include "platform/Services.h"
#include "platform/Windows.h"
#include "toolkit/Application.h"
#include "ui/AboutWindowTexts.h"
#include "ui/CaptionBar.h"
#include "ui/SplashWindow.h"

namespace sulip {

// Set by openAboutWindow and cleared by the window's close handler, so calls through these
// functions never make a second about window while one is recorded.
TwndSulip* _wndSulip = nullptr;

namespace {

constexpr std::int32_t kWidth = 520;
constexpr std::int32_t kHeight = 400;
constexpr std::int32_t kTitleHeight = 32;
constexpr std::int32_t kPadding = 16;
// Room kept at the bottom of each page for its buttons: they sit at 368 - 44 = 324 and, being 32
// high, end 12 pixels above the page's bottom.
constexpr std::int32_t kButtonBar = 44;
// The rounded corners of the about window (the bar uses the small ones).
constexpr std::int32_t kCornerRound = 2;

}  // namespace

void AboutText::setSelStart(std::int32_t position) {
  const std::int32_t length = static_cast<std::int32_t>(text().size());
  // The position is clamped into 0..length, so 15 on a 10-character text becomes 10 and -2 becomes
  // 0; a position equal to the length stands after the last character.
  selStart_ = std::clamp(position, 0, length);
  notifyChanged();
}

TwndSulip::TwndSulip() : toolkit::Form("wndSulip", u"TwndSulip", platform::ws_ex::kAppWindow) {
  buildComponents();
  // Closing only forgets the instance pointer, so a later openAboutWindow creates a fresh window.
  onClose = [this](CloseAction&) { FormClose(); };
  onSystemMessage = [this](std::uint32_t message) { return handleMessage(message); };
  // The window's handle exists with the form: its frame is applied now.
  if (platform::services().windows->osVersion().major >= 6) applyDwmFrame();
  // Runs last because it writes into labVer, scGPImage1 and scPageViewer1, which buildComponents
  // has just created.
  FormCreate();
}

void TwndSulip::buildComponents() {
  setCaption(std::u16string(about::kCaption));
  setBounds({300, 200, kWidth, kHeight});

  BorderPanel = &add<toolkit::Panel>("BorderPanel");
  BorderPanel->setBounds({0, 0, kWidth, kHeight});
  // The shared helper makes the bar's controls; their pointers are copied into this window's
  // fields, and only the close button gets a handler here.
  const CaptionBar bar = addCaptionBar(*BorderPanel, std::u16string(about::kCaption), kWidth, kTitleHeight);
  scGPPanel2 = bar.panel;
  CaptionLabel = bar.caption;
  CloseButton = bar.close;
  CloseButton->onClick = [this] { CloseButtonClick(); };

  ClientPanel = &BorderPanel->add<toolkit::Panel>("ClientPanel");
  // 400 - 32 = 368 pixels below the caption bar, the height given to the viewer and to each of its
  // pages.
  const std::int32_t clientHeight = kHeight - kTitleHeight;
  ClientPanel->setBounds({0, kTitleHeight, kWidth, clientHeight});
  scPageViewer1 = &ClientPanel->add<toolkit::PageViewer>("scPageViewer1");
  scPageViewer1->setBounds({0, 0, kWidth, clientHeight});
  scUI = &scPageViewer1->addPage("scUI", kInformationPage);
  scEULA = &scPageViewer1->addPage("scEULA", kLicencePage);
  scOS = &scPageViewer1->addPage("scOS", kNoticesPage);
  for (toolkit::Page* page : {scUI, scEULA, scOS}) page->setBounds({0, 0, kWidth, clientHeight});

  // The information page.
  scPanel1 = &scUI->add<toolkit::Panel>("scPanel1");
  scPanel1->setBounds({0, 0, kWidth, clientHeight});
  scGPImage1 = &scPanel1->add<toolkit::Image>("scGPImage1");
  scGPImage1->setBounds({kPadding, kPadding, 64, 64});
  // The program's picture, as the splash window shows it.
  scGPImage1->setList(toolkit::Image::List::splash);
  labName = &scPanel1->add<toolkit::Label>("labName");
  labName->font().setSize(20);
  labName->font().setStyle({.bold = true});
  labName->setCaption(std::u16string(about::kProgramName));
  // The label's own width and height are read after its font and caption are set, so the bounds
  // keep that size and only move it beside the 64-pixel picture.
  labName->setBounds({kPadding + 80, kPadding, labName->width(), labName->height()});
  labVer = &scPanel1->add<toolkit::Label>("labVer");
  labVer->setBounds({kPadding + 80, kPadding + 42, 0, 0});
  labDet = &scPanel1->add<toolkit::Label>("labDet");
  labDet->setAutoSize(false);
  labDet->setWordWrap(true);
  labDet->setCaption(std::u16string(about::kDetails));
  // A fixed box 488 wide (520 minus both paddings) and 80 high; with auto-size off, the text wraps
  // inside it.
  labDet->setBounds({kPadding, kPadding + 96, kWidth - 2 * kPadding, 80});
  btnTag = &scPanel1->add<toolkit::Button>("btnTag");
  btnTag->setCaption(u"Licence");
  // The tag is the target page's index, which btnTagClick reads back; the back buttons carry
  // kInformationPage the same way.
  btnTag->setTag(kLicencePage);
  btnTag->setBounds({kPadding, clientHeight - kButtonBar, 140, 32});
  btnTag->onClick = [this] { btnTagClick(*btnTag); };
  btnOS = &scPanel1->add<toolkit::Button>("btnOS");
  btnOS->setCaption(u"Open-source notices");
  btnOS->setTag(kNoticesPage);
  btnOS->setBounds({kPadding + 150, clientHeight - kButtonBar, 180, 32});
  btnOS->onClick = [this] { btnTagClick(*btnOS); };

  // The two text pages, each with a way back.
  auto textPage = [&](toolkit::Page& page, const char* textName, std::u16string_view text, const char* barName,
                      const char* buttonName, toolkit::Panel*& bar, toolkit::Button*& back) {
    AboutText& memo = page.add<AboutText>(textName);
    memo.setReadOnly(true);
    memo.setWordWrap(true);
    memo.setText(text);
    // The memo runs from y 16 with height 368 - 44 - 16 - 8 = 300, so it ends at 316, just above
    // the button bar that starts at 320.
    memo.setBounds({kPadding, kPadding, kWidth - 2 * kPadding, clientHeight - kButtonBar - kPadding - 8});
    bar = &page.add<toolkit::Panel>(barName);
    bar->setBounds({0, clientHeight - kButtonBar - 4, kWidth, kButtonBar + 4});
    back = &bar->add<toolkit::Button>(buttonName);
    back->setCaption(u"Back");
    back->setTag(kInformationPage);
    back->setBounds({kPadding, 4, 100, 32});
    // The click handler captures its own copy of the button pointer rather than the helper's
    // reference parameter.
    toolkit::Button* button = back;
    back->onClick = [this, button] { btnTagClick(*button); };
    return &memo;
  };
  // The helper also fills the page's bar and back-button fields through its reference parameters,
  // and returns the memo that is stored in licSulip or licOpen.
  licSulip = textPage(*scEULA, "licSulip", about::kLicence, "scGPPanel3", "btnRet", scGPPanel3, btnRet);
  licOpen = textPage(*scOS, "licOpen", about::kNotices, "scGPPanel1", "btnRet0", scGPPanel1, btnRet0);
}

void TwndSulip::FormCreate() {
  setDoubleBuffered(true);
  setGlassFrame({.enabled = true, .top = 1});
  labVer->setCaption(globals().appVersion);
  // The picture index comes from the splash window's mapping of the saved theme, so both windows
  // pick the same image for a given theme.
  scGPImage1->setImageIndex(TstarterGUI::imageIndexFor(globals().settings.appTheme));
  scPageViewer1->setPageIndex(kInformationPage);
}

void TwndSulip::btnTagClick(const toolkit::Control& sender) {
  scPageViewer1->setPageIndex(static_cast<std::int32_t>(sender.tag()));
  // Both texts are scrolled, not only the one on the target page, so whichever is shown next
  // starts at its first line.
  licSulip->scrollToTop();
  licOpen->scrollToTop();
}

bool TwndSulip::applyDwmFrame() {
  platform::Windows& windows = *platform::services().windows;
  const platform::OsVersion version = windows.osVersion();
  // Before major version 6, none of the DWM calls are attempted.
  if (version.major < 6) return false;
  // The frame is given up when setting the rendering policy returns a negative result or when
  // composition is off.
  if (windows.dwmSetWindowAttribute(handle(), platform::dwm::kNcRenderingPolicy,
                                    platform::dwm::kNcRenderingEnabled) < 0 ||
      !windows.dwmIsCompositionEnabled()) {
    return false;
  }
  // The corner preference is set only on builds at or above kCornerPreferenceBuild; its result is
  // not checked and does not change the return value.
  if (version.build >= platform::dwm::kCornerPreferenceBuild) {
    windows.dwmSetWindowAttribute(handle(), platform::dwm::kWindowCornerPreference, kCornerRound);
  }
  // The frame is extended by 1, and the method returns whether that call succeeded.
  const bool extended = windows.dwmExtendFrameIntoClientArea(handle(), 1) >= 0;
  // The system may reset the policy when the frame changes: it is set once
  // more after it.
  windows.dwmSetWindowAttribute(handle(), platform::dwm::kNcRenderingPolicy, platform::dwm::kNcRenderingEnabled);
  return extended;
}

bool TwndSulip::handleMessage(std::uint32_t message) {
  // Every other message goes to the default procedure; for these two, the message counts as
  // handled only when the frame is applied again successfully.
  if (message != kWmDwmCompositionChanged && message != kWmDwmNcRenderingChanged) return false;
  return applyDwmFrame();
}

void TwndSulip::FormClose() {
  // Compared with this, so that closing a window that is not the recorded one leaves the pointer
  // alone.
  if (_wndSulip == this) _wndSulip = nullptr;
}

bool aboutWindowOpen() { return _wndSulip != nullptr; }

void openAboutWindow() {
  // While a window is recorded, nothing happens: no second window is created and the open one is
  // not brought forward.
  if (_wndSulip != nullptr) return;
  // The pointer is stored before show(), so aboutWindowOpen already reports true while the window
  // is being shown.
  _wndSulip = &toolkit::Application::current().createForm<TwndSulip>();
  _wndSulip->show();
}

}  // namespace sulip
