#pragma once
// The settings window: its controls edit the working copy pendingSettings,
// never the live settings; Apply copies the working copy into the live
// settings, carries out what the changed fields need and saves them all.
// A chosen style and a chosen width of the language switch are previewed
// at once; closing the window in any way without Apply takes both back.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/RegistrySettings.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace sulip {

class TwndSettings : public toolkit::Form {
 public:
  static constexpr std::u16string_view kRestartText = u"Please restart Sulip.";
  static constexpr std::u16string_view kRestartCaption = u"Sulip";
  // The pages, by the Tag of their buttons.
  enum PageTag : std::intptr_t { kKeyboardPage = 0, kGeneralPage = 1, kPhoneticPage = 2, kSuggestionsPage = 3, kAppearancePage = 4 };

  TwndSettings();
  ~TwndSettings() override;

  // --- Components. ---

  toolkit::Panel* ClientPanel = nullptr;
  toolkit::Panel* scGPPanel2 = nullptr;  // caption bar
  toolkit::Label* CaptionLabel = nullptr;
  toolkit::Button* CloseButton = nullptr;
  toolkit::Panel* scGPPanel15 = nullptr;  // heading of the page shown
  toolkit::Label* labHeading = nullptr;
  toolkit::Button* btnGen = nullptr;
  toolkit::Button* btnKB = nullptr;
  toolkit::Button* btnSulipPhonetic = nullptr;
  toolkit::Button* btnSugg = nullptr;
  toolkit::Button* btnUI = nullptr;
  toolkit::PageViewer* scPageViewer1 = nullptr;

  toolkit::ComboBox* optThemeSelector = nullptr;
  toolkit::CheckBox* optStartWithOS = nullptr;
  toolkit::CheckBox* optShadow = nullptr;
  toolkit::CheckBox* optModernSuggestionBar = nullptr;
  toolkit::CheckBox* optAppOpacitySw = nullptr;
  toolkit::CheckBox* optNumberPad = nullptr;
  toolkit::CheckBox* optFixedSuggestions = nullptr;
  toolkit::CheckBox* optPhoneticSuggestions = nullptr;
  toolkit::CheckBox* optLayoutShortucts = nullptr;
  toolkit::CheckBox* optShowLayoutShortcuts = nullptr;
  toolkit::CheckBox* optTabNavigation = nullptr;
  toolkit::CheckBox* optEncodingShortcuts = nullptr;
  toolkit::SpinEdit* spinITime = nullptr;
  toolkit::TrackBar* trackAppOpacity = nullptr;
  toolkit::ComboBox* comsWidth = nullptr;
  toolkit::ComboBox* comLangTrack = nullptr;
  toolkit::RadioButton* radAsLast = nullptr;
  toolkit::RadioButton* radAsTopbar = nullptr;
  toolkit::RadioButton* radAsTray = nullptr;
  toolkit::RadioButton* radModeWindow = nullptr;
  toolkit::RadioButton* radModeManual = nullptr;
  toolkit::Button* btnApplySettings = nullptr;
  toolkit::Button* scRestart = nullptr;

  // --- Event handlers. ---

  void optThemeSelectorChange();
  void spinITimeChange();
  void trackAppOpacityChange();
  void comsWidthChange();
  void comLangTrackChange();
  void btnApplySettingsClick();
  void scRestartClick();
  void CloseButtonClick() { close(); }
  void scGenClick(const toolkit::Button& pageButton);

 private:
  void buildComponents();
  void FormCreate();
  void FormClose();
  void fillThemeList();
  // A check box that writes its state into one field of the working copy.
  toolkit::CheckBox* option(toolkit::Control& parent, const char* name, std::u16string caption,
                            bool RegistrySettings::*field, std::int32_t top);
  // Puts the style's glyph set on the bar's drag, settings and information
  // buttons.
  static void showBarGlyphsFor(std::u16string_view styleName);
  // Takes back a previewed style and a previewed width.
  void undoPreviews();

  bool widthPreviewed_ = false;
};

// The one open settings window; null while none is open.
extern TwndSettings* _wndSettings;

// Creates and shows the window unless one is open.
void openSettingsWindow();
bool settingsWindowOpen();

}  // namespace sulip
