#pragma once
// The splash window, shown once and modally while the floating bar is
// created: it picks a picture that suits the style, and once it stands on
// the screen, its timer's one tick loads the prebuilt dictionary and builds
// the suggestion trie (the one slow step of the start-up), then closes it.

#include <cstdint>
#include <string_view>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

namespace sulip {

namespace toolkit {
class TrayIcon;
}

class TstarterGUI : public toolkit::Form {
 public:
  // How long the splash stands before the loading starts: the loop draws
  // it meanwhile, so that it is seen while the loading blocks the loop.
  // All the waiting it adds to the start-up.
  static constexpr std::uint32_t kShowMilliseconds = 40;
  static constexpr std::int32_t kDarkImage = 1;
  static constexpr std::int32_t kLightImage = 3;

  // Runs the creation handler: sets `barTray` (the bar's tray icon; may be
  // null) to its first icon and picks the picture.
  explicit TstarterGUI(toolkit::TrayIcon* barTray);

  // The tick of `init`: loads the dictionary of the data root, then closes
  // the window; a missing or unreadable dictionary ends the program with a
  // message naming the file.
  void initTimer();

  // The picture for a style: the dark one when the name holds "Dark",
  // "Blue" or "Glow" (case-sensitive), else the light one.
  static std::int32_t imageIndexFor(std::u16string_view appTheme);

  // The window's size; it stands in the middle of the primary screen.
  static constexpr std::int32_t kWidth = 360;
  static constexpr std::int32_t kHeight = 150;

  // Started as the window is shown: its wait is spent in the loop, which
  // draws the window meanwhile.
  toolkit::Timer init{"init", kShowMilliseconds, false};
  toolkit::Panel& base;  // the background
  toolkit::Image& themeImage;
  toolkit::Label& labName;
  toolkit::Label& labVer;

 private:
  void buildComponents();
  void FormCreate(toolkit::TrayIcon* barTray);
  // False when the dictionary could not be loaded, which ends the program.
  bool loadDictionary();
};

// The splash window, once created; it stays (hidden) until exit.
extern TstarterGUI* _starterGUI;

}  // namespace sulip
