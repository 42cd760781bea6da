/*
 * Builds the settings window in code: page buttons down the left, a page viewer, and Apply and
 * Restart buttons at the foot. _wndSettings keeps one such window open at a time. Controls write
 * into globals().pendingSettings as the user changes them, and the live settings stay untouched
 * until Apply copies the pending values over, acts on the changes that need it and saves. Theme
 * and switch-width changes are shown on the bar at once as previews and undone when the window
 * closes without Apply. FormCreate runs after buildComponents, because it fills controls that
 * exist only once buildComponents has made them.
 */
#include "ui/SettingsWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/Restart.h"
#include "platform/Services.h"
#include "platform/Windows.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/StyleManager.h"
#include "ui/BarGeometry.h"
#include "ui/CaptionBar.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {

// The one open window, or null; openSettingsWindow sets it, and FormClose or the destructor clears
// it.
TwndSettings* _wndSettings = nullptr;

namespace {

// The window's design.
constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 460;
constexpr std::int32_t kTitleHeight = 32;
constexpr std::int32_t kMenuWidth = 150;
constexpr std::int32_t kHeadingHeight = 40;
constexpr std::int32_t kFooterHeight = 50;
constexpr std::int32_t kPadding = 16;
constexpr std::int32_t kRowHeight = 30;
// Derived sizes: the page area is 640 − 150 = 490 wide and 460 − 32 − 40 − 50 = 338 high, and a
// full-width field leaves 16 on each side, so it is 458 wide.
constexpr std::int32_t kPageWidth = kWidth - kMenuWidth;
constexpr std::int32_t kPageHeight = kHeight - kTitleHeight - kHeadingHeight - kFooterHeight;
constexpr std::int32_t kFieldWidth = kPageWidth - 2 * kPadding;

// What the bar's language hot key can be, entry i standing for langCode i.
const std::vector<std::u16string> kLanguageKeys = {
    u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12", u"Left Ctrl + Space"};
// The language switch's three widths, entry i standing for switchWidth i.
const std::vector<std::u16string> kSwitchWidths = {u"Narrow", u"Medium", u"Wide"};

// The defaults of the settings store, shown for a live value outside range.
constexpr std::int32_t kShownLangCode = 9;
// The position the opacity track bar shows when the live value is outside 0 to 100.
constexpr std::int32_t kShownOpacity = 50;

// Short alias for the handlers, which all read and write the one pair of global settings.
GlobalObjects& g() { return globals(); }

// Owned by the settings window, so that it stands in front of the window
// it answers.
void showRestartMessage(const TwndSettings& from) {
  // Shown when a changed setting takes effect only after a restart.
  toolkit::showMessageBox(TwndSettings::kRestartText, TwndSettings::kRestartCaption,
                          platform::mb::kIconInformation | platform::mb::kOk, &from);
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
  // Folds only ASCII A to Z, so "sulip dark" matches "Sulip Dark", while letters outside that
  // range must match exactly.
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
           return lower(x) == lower(y);
         });
}

// Places a caption at the left margin at the given top and returns the label, so a caller can
// restyle it, as the phonetic sample does.
toolkit::Label& label(toolkit::Control& parent, const char* name, std::u16string caption, std::int32_t top) {
  toolkit::Label& l = parent.add<toolkit::Label>(name);
  l.setCaption(std::move(caption));
  l.setLeft(kPadding);
  l.setTop(top);
  return l;
}

}  // namespace

// The controls are built first, then the close handler is attached, and FormCreate comes last
// because it reads the controls that buildComponents creates.
TwndSettings::TwndSettings()
    : toolkit::Form("wndSettings", u"TwndSettings", platform::ws_ex::kAppWindow) {
  buildComponents();
  onClose = [this](CloseAction&) { FormClose(); };
  FormCreate();
}

TwndSettings::~TwndSettings() {
  // Clears the global only while it still points at this window.
  if (_wndSettings == this) _wndSettings = nullptr;
}

toolkit::CheckBox* TwndSettings::option(toolkit::Control& parent, const char* name, std::u16string caption,
                                        bool RegistrySettings::*field, std::int32_t top) {
  // The click copies the box's state into the pending field that the member pointer names, for
  // example &RegistrySettings::mapNumpad; the live field changes only on Apply.
  toolkit::CheckBox& box = parent.add<toolkit::CheckBox>(name);
  box.setCaption(std::move(caption));
  box.setBounds({kPadding, top, kFieldWidth, 24});
  box.onClick = [&box, field] { g().pendingSettings.*field = box.checked(); };
  return &box;
}

void TwndSettings::buildComponents() {
  setCaption(u"Sulip Settings");
  setBounds({200, 120, kWidth, kHeight});

  ClientPanel = &add<toolkit::Panel>("ClientPanel");
  ClientPanel->setBounds({0, 0, kWidth, kHeight});

  // addCaptionBar supplies the title panel, the caption and the close button; only the close
  // button gets a handler here.
  const CaptionBar bar = addCaptionBar(*ClientPanel, u"Sulip Settings", kWidth, kTitleHeight);
  scGPPanel2 = bar.panel;
  CaptionLabel = bar.caption;
  CloseButton = bar.close;
  CloseButton->onClick = [this] { CloseButtonClick(); };

  // The page buttons down the left side.
  toolkit::Panel& menu = ClientPanel->add<toolkit::Panel>("scPanelMenu");
  menu.setBounds({0, kTitleHeight, kMenuWidth, kHeight - kTitleHeight});
  std::int32_t buttonTop = 12;
  // Each button is 34 high and the next starts 40 lower, so the tops are 12, 52, 92, 132 and 172;
  // the tag says which page a button shows.
  const auto pageButton = [&](const char* name, std::u16string caption, PageTag tag) {
    toolkit::Button& b = menu.add<toolkit::Button>(name);
    b.setCaption(std::move(caption));
    b.setTag(tag);
    b.setBounds({8, buttonTop, kMenuWidth - 16, 34});
    buttonTop += 40;
    // The handler is given the button itself, so scGenClick can read its tag and its caption.
    b.onClick = [this, &b] { scGenClick(b); };
    return &b;
  };
  btnGen = pageButton("btnGen", u"General", kGeneralPage);
  btnKB = pageButton("btnKB", u"Keyboard", kKeyboardPage);
  btnSulipPhonetic = pageButton("btnSulipPhonetic", u"Sulip Phonetic", kPhoneticPage);
  btnSugg = pageButton("btnSugg", u"Suggestions", kSuggestionsPage);
  btnUI = pageButton("btnUI", u"Appearance", kAppearancePage);

  scGPPanel15 = &ClientPanel->add<toolkit::Panel>("scGPPanel15");
  scGPPanel15->setBounds({kMenuWidth, kTitleHeight, kPageWidth, kHeadingHeight});
  labHeading = &scGPPanel15->add<toolkit::Label>("labHeading");
  labHeading->font().setSize(12);
  // The label keeps its own size and is only moved to the page margin.
  labHeading->setBounds({kPadding, 10, labHeading->width(), labHeading->height()});

  scPageViewer1 = &ClientPanel->add<toolkit::PageViewer>("scPageViewer1");
  scPageViewer1->setBounds({kMenuWidth, kTitleHeight + kHeadingHeight, kPageWidth, kPageHeight});
  const auto page = [&](const char* name, PageTag tag) -> toolkit::Page& {
    toolkit::Page& p = scPageViewer1->addPage(name, tag);
    p.setBounds({0, 0, kPageWidth, kPageHeight});
    return p;
  };
  // Added in the order of their tags, so page i is the page of tag i.
  toolkit::Page& keyboard = page("scKeyboard", kKeyboardPage);
  toolkit::Page& general = page("scGeneral", kGeneralPage);
  toolkit::Page& phonetic = page("scPhonetic", kPhoneticPage);
  toolkit::Page& suggestions = page("scSuggestions", kSuggestionsPage);
  toolkit::Page& appearance = page("scAppearance", kAppearancePage);

  // Keyboard: the language hot key, per-window language and the shortcuts.
  std::int32_t y = 12;
  label(keyboard, "labLangKey", u"Language switch key", y + 4);
  comLangTrack = &keyboard.add<toolkit::ComboBox>("comLangTrack");
  comLangTrack->setStyle(toolkit::ComboBox::Style::dropDownList);
  comLangTrack->setItems(kLanguageKeys);
  comLangTrack->setBounds({kPadding + 200, y, 200, 26});
  comLangTrack->onChange = [this] { comLangTrackChange(); };
  // Rows advance by kRowHeight, plus a gap after a combo box or a group; here y becomes 12 + 36 =
  // 48, where the radio panel starts.
  y += kRowHeight + 6;
  // Each radio set sits in a panel of its own, so the tracking choice and the boot choice form
  // separate groups.
  toolkit::Panel& tracking = keyboard.add<toolkit::Panel>("scTrackingGroup");
  tracking.setBounds({0, y, kPageWidth, 2 * kRowHeight});
  radModeWindow = &tracking.add<toolkit::RadioButton>("radModeWindow");
  radModeWindow->setCaption(u"Remember the language of each window");
  radModeWindow->setBounds({kPadding, 0, kFieldWidth, 24});
  // Writes only while this button is checked, so a click can never store the mode of a button that
  // is off.
  radModeWindow->onClick = [this] {
    if (radModeWindow->checked()) g().pendingSettings.trackingState = 0;
  };
  radModeManual = &tracking.add<toolkit::RadioButton>("radModeManual");
  radModeManual->setCaption(u"Switch the language only by hand");
  radModeManual->setBounds({kPadding, kRowHeight, kFieldWidth, 24});
  radModeManual->onClick = [this] {
    if (radModeManual->checked()) g().pendingSettings.trackingState = 1;
  };
  y += 2 * kRowHeight + 6;
  // y is now 48 + 66 = 114, and each checkbox below takes the next 30.
  optNumberPad = option(keyboard, "optNumberPad", u"Type Bangla digits on the number pad", &RegistrySettings::mapNumpad, y);
  y += kRowHeight;
  optLayoutShortucts =
      option(keyboard, "optLayoutShortucts", u"Switch layouts with their shortcuts", &RegistrySettings::layoutShortcuts, y);
  y += kRowHeight;
  optShowLayoutShortcuts = option(keyboard, "optShowLayoutShortcuts", u"Show the shortcuts in the layout menu",
                                  &RegistrySettings::showShortcuts, y);
  y += kRowHeight;
  optEncodingShortcuts = option(keyboard, "optEncodingShortcuts", u"Switch typing encodings with their shortcuts",
                                &RegistrySettings::encodingShortcuts, y);

  // General: start-up.
  y = 12;
  optStartWithOS = option(general, "optStartWithOS", u"Start Sulip when I sign in", &RegistrySettings::startWithWindows, y);
  y += kRowHeight + 10;
  label(general, "labBoot", u"When Sulip starts, show it", y);
  y += kRowHeight - 4;
  toolkit::Panel& boot = general.add<toolkit::Panel>("scBootGroup");
  boot.setBounds({0, y, kPageWidth, 3 * kRowHeight});
  // Each boot radio's value is both its row in the panel (0, 30 or 60 down) and the bootState it
  // writes.
  const auto bootRadio = [&](const char* name, std::u16string caption, std::int32_t value) {
    toolkit::RadioButton& r = boot.add<toolkit::RadioButton>(name);
    r.setCaption(std::move(caption));
    r.setBounds({kPadding, value * kRowHeight, kFieldWidth, 24});
    r.onClick = [&r, value] {
      if (r.checked()) g().pendingSettings.bootState = value;
    };
    return &r;
  };
  radAsLast = bootRadio("radAsLast", u"As it was left", 0);
  radAsTopbar = bootRadio("radAsTopbar", u"As the floating bar", 1);
  radAsTray = bootRadio("radAsTray", u"In the notification area", 2);

  // Sulip Phonetic.
  y = 12;
  optPhoneticSuggestions = option(phonetic, "optPhoneticSuggestions", u"Show suggestions while typing phonetically",
                                  &RegistrySettings::sulipPhoneticSuggestions, y);
  y += kRowHeight;
  optTabNavigation = option(phonetic, "optTabNavigation", u"Move through the suggestions with Tab",
                            &RegistrySettings::traverseTab, y);
  y += kRowHeight + 12;
  // Bangla spelled out as code points: ami → আমি, bangla → বাংলা.
  toolkit::Label& sample = label(phonetic, "labPhoneticSample",
                                 u"ami \u2192 \u0986\u09AE\u09BF    bangla \u2192 \u09AC\u09BE\u0982\u09B2\u09BE", y + 24);
  // Large enough that the vowel signs and the conjuncts read clearly.
  sample.font().setSize(14);
  // The hint sits above the sample: the hint takes y, which is 84 here, and the sample y + 24.
  label(phonetic, "labPhoneticHint", u"Type Bangla the way it sounds:", y);

  // Suggestions.
  y = 12;
  optFixedSuggestions = option(suggestions, "optFixedSuggestions", u"Show suggestions for fixed layouts",
                               &RegistrySettings::sulipFixedSuggestions, y);
  y += kRowHeight;
  // Changing this needs a restart, and Apply announces that.
  optModernSuggestionBar = option(suggestions, "optModernSuggestionBar", u"Use the modern suggestion window",
                                  &RegistrySettings::rebootSuggestionUI, y);
  y += kRowHeight;
  optShadow = option(suggestions, "optShadow", u"Draw a shadow around the suggestion window",
                     &RegistrySettings::suggestionBarShadow, y);

  // Appearance: style, switch width and fading.
  y = 12;
  label(appearance, "labTheme", u"Style", y + 4);
  optThemeSelector = &appearance.add<toolkit::ComboBox>("optThemeSelector");
  optThemeSelector->setStyle(toolkit::ComboBox::Style::dropDownList);
  optThemeSelector->setBounds({kPadding + 200, y, 220, 26});
  // Picking a style previews it at once; optThemeSelectorChange does the work.
  optThemeSelector->onChange = [this] { optThemeSelectorChange(); };
  y += kRowHeight + 6;
  label(appearance, "labSwitchWidth", u"Language switch width", y + 4);
  comsWidth = &appearance.add<toolkit::ComboBox>("comsWidth");
  comsWidth->setStyle(toolkit::ComboBox::Style::dropDownList);
  comsWidth->setItems(kSwitchWidths);
  comsWidth->setBounds({kPadding + 200, y, 220, 26});
  comsWidth->onChange = [this] { comsWidthChange(); };
  y += kRowHeight + 12;
  optAppOpacitySw =
      option(appearance, "optAppOpacitySw", u"Fade the bar when it is left alone", &RegistrySettings::enableOpacity, y);
  y += kRowHeight + 6;
  label(appearance, "labITime", u"Fade after (seconds)", y + 4);
  spinITime = &appearance.add<toolkit::SpinEdit>("spinITime");
  // Seconds from 2 to 300; Apply clamps to the same range again before turning the value into
  // milliseconds.
  spinITime->setRange(2, 300);
  spinITime->setBounds({kPadding + 200, y, 100, 26});
  spinITime->onChange = [this] { spinITimeChange(); };
  y += kRowHeight + 6;
  label(appearance, "labOpacity", u"Opacity when faded (%)", y + 4);
  trackAppOpacity = &appearance.add<toolkit::TrackBar>("trackAppOpacity");
  // The scale runs 0 to 100 percent, with a tick every 10.
  trackAppOpacity->setRange(0, 100);
  trackAppOpacity->setFrequency(10);
  trackAppOpacity->setBounds({kPadding + 200, y, 220, 26});
  trackAppOpacity->onChange = [this] { trackAppOpacityChange(); };

  // Apply and restart at the foot of the page.
  toolkit::Panel& footer = ClientPanel->add<toolkit::Panel>("scFooter");
  footer.setBounds({kMenuWidth, kHeight - kFooterHeight, kPageWidth, kFooterHeight});
  scRestart = &footer.add<toolkit::Button>("scRestart");
  scRestart->setCaption(u"Restart Sulip");
  // Restart sits left of Apply: its left edge is 490 − 2 × 136 = 218, and Apply's is 490 − 136 =
  // 354.
  scRestart->setBounds({kPageWidth - 2 * (120 + kPadding), 8, 120, 34});
  scRestart->onClick = [this] { scRestartClick(); };
  btnApplySettings = &footer.add<toolkit::Button>("btnApplySettings");
  btnApplySettings->setCaption(u"Apply");
  btnApplySettings->setBounds({kPageWidth - 120 - kPadding, 8, 120, 34});
  btnApplySettings->onClick = [this] { btnApplySettingsClick(); };
}

void TwndSettings::FormCreate() {
  const RegistrySettings& live = g().settings;
  RegistrySettings& pending = g().pendingSettings;

  setDoubleBuffered(true);
  // Reads the style manager's names each time a window is created, so the list shows whatever
  // styles are registered then.
  fillThemeList();

  optStartWithOS->setChecked(live.startWithWindows);
  optShadow->setChecked(live.suggestionBarShadow);
  optModernSuggestionBar->setChecked(live.rebootSuggestionUI);
  optAppOpacitySw->setChecked(live.enableOpacity);
  optNumberPad->setChecked(live.mapNumpad);
  optFixedSuggestions->setChecked(live.sulipFixedSuggestions);
  optPhoneticSuggestions->setChecked(live.sulipPhoneticSuggestions);
  optLayoutShortucts->setChecked(live.layoutShortcuts);
  optShowLayoutShortcuts->setChecked(live.showShortcuts);
  optTabNavigation->setChecked(live.traverseTab);
  optEncodingShortcuts->setChecked(live.encodingShortcuts);
  // The check boxes and the spin edit show the live values, whatever their events write into
  // pending on the way.
  spinITime->setValue(live.inactiveTime);

  // Every field the window edits starts equal to the live value, whatever
  // the controls' events wrote while they were filled.
  pending.appTheme = live.appTheme;
  pending.mapNumpad = live.mapNumpad;
  pending.startWithWindows = live.startWithWindows;
  pending.rebootSuggestionUI = live.rebootSuggestionUI;
  pending.enableOpacity = live.enableOpacity;
  pending.sulipFixedSuggestions = live.sulipFixedSuggestions;
  pending.sulipPhoneticSuggestions = live.sulipPhoneticSuggestions;
  pending.showShortcuts = live.showShortcuts;
  pending.traverseTab = live.traverseTab;
  pending.suggestionBarShadow = live.suggestionBarShadow;
  pending.layoutShortcuts = live.layoutShortcuts;
  pending.encodingShortcuts = live.encodingShortcuts;
  pending.inactiveTime = live.inactiveTime;
  pending.switchWidth = live.switchWidth;
  pending.bootState = live.bootState;
  pending.trackingState = live.trackingState;
  pending.langCode = live.langCode;
  pending.appOpacity = live.appOpacity;

  // A value outside its range selects nothing, so nothing wrong is shown;
  // the hot key and the opacity show the store's defaults instead.
  if (live.switchWidth >= 0 && live.switchWidth <= 2) comsWidth->setItemIndex(live.switchWidth);
  // A bootState or trackingState outside its values leaves every radio button of that set
  // unchecked.
  if (live.bootState == 0) radAsLast->setChecked(true);
  if (live.bootState == 1) radAsTopbar->setChecked(true);
  if (live.bootState == 2) radAsTray->setChecked(true);
  if (live.trackingState == 0) radModeWindow->setChecked(true);
  if (live.trackingState == 1) radModeManual->setChecked(true);
  // The 13 entries cover indices 0 to 12; any other code shows entry 9, which is F10.
  comLangTrack->setItemIndex(live.langCode >= 0 && live.langCode <= 12 ? live.langCode : kShownLangCode);
  trackAppOpacity->setPosition(live.appOpacity >= 0 && live.appOpacity <= 100 ? live.appOpacity : kShownOpacity);

  // The General page opens first whatever the stored state, and the heading is taken from its
  // button.
  scPageViewer1->setPageIndex(kGeneralPage);
  labHeading->setCaption(btnGen->caption());
}

void TwndSettings::fillThemeList() {
  optThemeSelector->clearItems();
  std::vector<std::u16string> names;
  for (std::u16string& name : toolkit::styleManager().styleNames()) {
    // The system style is left out, so only named styles can be chosen.
    if (name != toolkit::StyleManager::kSystemStyle) names.push_back(std::move(name));
  }
  // Sorted by UTF-16 code units, so upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  optThemeSelector->setItems(names);
  const std::u16string& live = g().settings.appTheme;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With no match, nothing is selected and no preview starts.
    if (equalIgnoringCase(names[i], live)) {
      optThemeSelector->setItemIndex(static_cast<std::int32_t>(i));
      break;
    }
  }
}

void TwndSettings::optThemeSelectorChange() {
  const std::int32_t index = optThemeSelector->itemIndex();
  // -1 means nothing is selected.
  if (index < 0) return;
  const std::u16string name = optThemeSelector->items()[static_cast<std::size_t>(index)];
  // The style changes for the whole program at once, as a preview; only Apply makes it live, and
  // closing without Apply restores the live style through undoPreviews.
  toolkit::styleManager().trySetStyle(name, true);
  g().pendingSettings.appTheme = name;
  showBarGlyphsFor(name);
}

// Stored unchecked; the spin edit's own range and Apply's clamp keep it between 2 and 300.
void TwndSettings::spinITimeChange() { g().pendingSettings.inactiveTime = spinITime->value(); }

void TwndSettings::trackAppOpacityChange() {
  const std::int32_t position = trackAppOpacity->position();
  // A position outside 0 to 100 is ignored and the previous pending value stays.
  if (position >= 0 && position <= 100) g().pendingSettings.appOpacity = position;
}

void TwndSettings::comsWidthChange() {
  const std::int32_t index = comsWidth->itemIndex();
  if (index < 0 || index > 2) return;
  g().pendingSettings.switchWidth = index;
  if (_SulipDirectHWND != nullptr) {
    // Redraws the bar's switch at the chosen width as a preview, while the live width stays as it
    // is.
    _SulipDirectHWND->redrawTopbarSw(index);
    // The redraw picks the live style's glyphs; a previewed style keeps its own.
    showBarGlyphsFor(g().pendingSettings.appTheme);
    // A preview is recorded only when there is a bar to show it.
    widthPreviewed_ = true;
  }
}

void TwndSettings::comLangTrackChange() {
  const std::int32_t index = comLangTrack->itemIndex();
  // An index outside 0 to 12 is ignored.
  if (index >= 0 && index <= 12) g().pendingSettings.langCode = index;
}

void TwndSettings::scGenClick(const toolkit::Button& pageButton) {
  // The tag serves as the page index, which holds because the pages were added in tag order.
  scPageViewer1->setPageIndex(static_cast<std::int32_t>(pageButton.tag()));
  labHeading->setCaption(pageButton.caption());
}

void TwndSettings::btnApplySettingsClick() {
  RegistrySettings& live = g().settings;
  const RegistrySettings& pending = g().pendingSettings;
  TSulipDirectHWND* bar = _SulipDirectHWND;

  if (bar != nullptr) {
    // The fade interval follows at once, as the fade itself does.
    bar->guiOpac.setInterval(static_cast<std::uint32_t>(std::clamp(pending.inactiveTime, 2, 300)) * 1000u);
    if (pending.enableOpacity) {
      bar->guiOpac.setEnabled(true);
    } else {
      // 255 makes the bar fully opaque before the fade timer stops, so a bar that is faded now
      // does not stay faded.
      bar->setAlphaBlendValue(255);
      bar->guiOpac.setEnabled(false);
    }
  }

  // Copying the theme makes pending equal live, so undoPreviews keeps the applied style when the
  // window closes later.
  live.appTheme = pending.appTheme;
  if (live.startWithWindows != pending.startWithWindows) {
    live.startWithWindows = pending.startWithWindows;
    // The start at sign-in is written to the system only when it changed.
    RegistrySettings::applyStartWithWindows(live.startWithWindows);
  }
  if (live.rebootSuggestionUI != pending.rebootSuggestionUI) {
    live.rebootSuggestionUI = pending.rebootSuggestionUI;
    showRestartMessage(*this);
  }
  live.enableOpacity = pending.enableOpacity;
  live.mapNumpad = pending.mapNumpad;
  // Suggestions are searched only at the beginner level.
  for (bool RegistrySettings::*field : {&RegistrySettings::sulipFixedSuggestions, &RegistrySettings::sulipPhoneticSuggestions}) {
    // Unchanged fields are skipped. Turning a field off shows no message, while turning one on
    // shows the restart box and sets env to 0; turning both on shows the box twice.
    if (live.*field == pending.*field) continue;
    live.*field = pending.*field;
    if (live.*field) {
      showRestartMessage(*this);
      live.env = 0;
    }
  }
  live.showShortcuts = pending.showShortcuts;
  live.traverseTab = pending.traverseTab;
  live.layoutShortcuts = pending.layoutShortcuts;
  live.encodingShortcuts = pending.encodingShortcuts;
  live.inactiveTime = pending.inactiveTime;
  if (live.switchWidth != pending.switchWidth) {
    live.switchWidth = pending.switchWidth;
    // Redraws only when the width actually changed.
    if (bar != nullptr) bar->redrawTopbarSw();
  }
  // Cleared on every Apply, so closing afterwards does not redraw the switch over the applied
  // width.
  widthPreviewed_ = false;
  live.bootState = pending.bootState;
  live.trackingState = pending.trackingState;
  live.langCode = pending.langCode;
  live.appOpacity = pending.appOpacity;
  live.suggestionBarShadow = pending.suggestionBarShadow;

  // All fields are saved together, after every live field has been set.
  live.saveAll();
}

void TwndSettings::scRestartClick() {
  // Started with the user's rights; when the start fails the program keeps
  // its single-instance lock and this window stays open.
  restartProgram(g());
}

void TwndSettings::showBarGlyphsFor(std::u16string_view styleName) {
  // With no bar there is nothing to show the glyphs on.
  if (_SulipDirectHWND == nullptr) return;
  // Looks up the image indices of the drag, settings and info buttons for the named style.
  const BarGlyphs glyphs = barGlyphs(styleName);
  _SulipDirectHWND->btnDrag->setImageIndex(glyphs.drag);
  _SulipDirectHWND->btnSettings->setImageIndex(glyphs.settings);
  _SulipDirectHWND->btnInfo->setImageIndex(glyphs.info);
}

void TwndSettings::undoPreviews() {
  const RegistrySettings& live = g().settings;
  // Pending differs from live only when a style was previewed and not applied.
  if (g().pendingSettings.appTheme != live.appTheme) {
    toolkit::styleManager().trySetStyle(live.appTheme, true);
    showBarGlyphsFor(live.appTheme);
  }
  // The no-argument redraw goes back to the live width, and only after a width preview.
  if (widthPreviewed_ && _SulipDirectHWND != nullptr) _SulipDirectHWND->redrawTopbarSw();
  widthPreviewed_ = false;
}

void TwndSettings::FormClose() {
  // Closing by any means forgets what was not applied, previews included.
  undoPreviews();
  // Clearing the global lets openSettingsWindow create a new window later.
  if (_wndSettings == this) _wndSettings = nullptr;
}

void openSettingsWindow() {
  // While a window is open, a second call does nothing, and the open window is not brought
  // forward.
  if (_wndSettings != nullptr) return;
  _wndSettings = &toolkit::Application::current().createForm<TwndSettings>();
  _wndSettings->show();
}

bool settingsWindowOpen() { return _wndSettings != nullptr; }

}  // namespace sulip
