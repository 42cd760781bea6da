#pragma once
// The about window: the program's name, details and version on its first
// page, and two pages of long texts, the program's licence and the notices
// of the libraries it is built with, between which buttons switch.

#include <cstdint>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace sulip {

// A long read-only text that remembers where it is scrolled and where its
// caret stands, so that switching pages can bring it back to its start.
class AboutText : public toolkit::Memo {
 public:
  using toolkit::Memo::Memo;

  std::int32_t selStart() const { return selStart_; }
  void setSelStart(std::int32_t position);

 private:
  std::int32_t selStart_ = 0;
};

class TwndSulip : public toolkit::Form {
 public:
  // The pages in the page viewer's order.
  static constexpr std::int32_t kInformationPage = 0;
  static constexpr std::int32_t kLicencePage = 1;
  static constexpr std::int32_t kNoticesPage = 2;

  // The window messages that make the frame be applied again.
  static constexpr std::uint32_t kWmDwmCompositionChanged = 0x031E;
  static constexpr std::uint32_t kWmDwmNcRenderingChanged = 0x031F;

  TwndSulip();

  toolkit::Panel* BorderPanel = nullptr;
  toolkit::Panel* ClientPanel = nullptr;
  toolkit::Panel* scGPPanel2 = nullptr;  // caption bar
  toolkit::Label* CaptionLabel = nullptr;
  toolkit::Button* CloseButton = nullptr;
  toolkit::PageViewer* scPageViewer1 = nullptr;
  toolkit::Page* scUI = nullptr;    // information
  toolkit::Page* scEULA = nullptr;  // licence
  toolkit::Page* scOS = nullptr;    // open-source notices
  toolkit::Panel* scPanel1 = nullptr;
  toolkit::Image* scGPImage1 = nullptr;
  toolkit::Label* labName = nullptr;
  toolkit::Label* labDet = nullptr;
  toolkit::Label* labVer = nullptr;
  toolkit::Button* btnTag = nullptr;  // to the licence
  toolkit::Button* btnOS = nullptr;   // to the notices
  AboutText* licSulip = nullptr;
  AboutText* licOpen = nullptr;
  toolkit::Panel* scGPPanel3 = nullptr;
  toolkit::Button* btnRet = nullptr;  // back from the licence
  toolkit::Panel* scGPPanel1 = nullptr;
  toolkit::Button* btnRet0 = nullptr;  // back from the notices

  // A page button: shows the page its Tag names (a Tag outside the pages
  // keeps the page) and brings both long texts back to their first line.
  void btnTagClick(const toolkit::Control& sender);
  void CloseButtonClick() { close(); }

  // The window procedure's part: true when the message was handled and
  // the default procedure must not run.
  bool handleMessage(std::uint32_t message);
  // Rounded corners from Windows 11 on; false when the frame could not be
  // applied (before Vista, without composition, or refused).
  bool applyDwmFrame();

 private:
  void buildComponents();
  void FormCreate();
  void FormClose();
};

// The one open about window; null while none is open.
extern TwndSulip* _wndSulip;

void openAboutWindow();
bool aboutWindowOpen();

}  // namespace sulip
