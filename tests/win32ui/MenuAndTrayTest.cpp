#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "../win32/Win32TestSupport.h"
#include "InterfaceFixture.h"

#include <commctrl.h>

#include "core/GlobalObjects.h"
#include "toolkit/Menu.h"
#include "toolkit/StyleManager.h"
#include "toolkit/TrayIcon.h"
#include "toolkit/win32/MenuPeer.h"
#include "toolkit/win32/Styles.h"
#include "toolkit/win32/TrayPeer.h"
#include "ui/SulipDirectHWND.h"

namespace sulip::toolkit::win32 {
namespace {

// Waits on its own thread for the system menu to open, notes it, lets a
// test look at it, then picks an entry with the keyboard as a person
// would: `downs` presses of Down, then Enter (or Escape with -1).
class MenuDriver {
 public:
  MenuDriver(int downs, std::function<void(HWND)> whileOpen = {})
      : thread_([this, downs, whileOpen] {
          HWND menu = nullptr;
          for (int i = 0; i < 500 && menu == nullptr; ++i) {
            menu = FindWindowW(L"#32768", nullptr);
            if (menu == nullptr || !IsWindowVisible(menu)) {
              menu = nullptr;
              Sleep(10);
            }
          }
          if (menu == nullptr) return;
          opened_ = true;
          Sleep(200);
          if (whileOpen) whileOpen(menu);
          if (downs < 0) {
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            return;
          }
          for (int i = 0; i < downs; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
          PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        }) {}
  ~MenuDriver() { thread_.join(); }
  bool opened() const { return opened_; }

 private:
  std::atomic<bool> opened_{false};
  std::thread thread_;
};

struct MenuPick {
  int downs;
  const char* clicked;  // the item whose onClick runs; "" for none
};

class MenuTest : public InterfaceTest, public ::testing::WithParamInterface<MenuPick> {};

TEST_P(MenuTest, TheChosenItemIsClickedOnceTheMenuHasClosed) {
  PopupMenu menu("Menu");
  std::string clicked;
  for (const char* name : {"Settings", "-", "About", "Exit"}) {
    MenuItem& item = menu.items().addNew(std::u16string(name, name + std::char_traits<char>::length(name)));
    item.onClick = [&clicked, name] { clicked += name; };
  }
  menu.items().item(0).setShortCut(textToShortCut(u"Ctrl+Alt+S"));
  interface_.attach(menu);
  {
    MenuDriver driver(GetParam().downs);
    menu.popup(100, 100);
    EXPECT_TRUE(driver.opened());
  }
  EXPECT_EQ(clicked, GetParam().clicked);
}

// Down once selects the first entry; the separator is skipped.
INSTANTIATE_TEST_SUITE_P(Picks, MenuTest,
                         ::testing::Values(MenuPick{1, "Settings"}, MenuPick{2, "About"}, MenuPick{3, "Exit"},
                                           MenuPick{-1, ""}));

TEST_F(InterfaceTest, AMenuShowsCheckMarksRadioMarksAndDisabledItems) {
  PopupMenu menu("Layouts");
  MenuItem& english = menu.items().addNew(u"English");
  english.setRadioItem(true);
  MenuItem& bangla = menu.items().addNew(u"\u09AC\u09BE\u0982\u09B2\u09BE");
  bangla.setRadioItem(true);
  bangla.setChecked(true);
  MenuItem& off = menu.items().addNew(u"Off");
  off.setEnabled(false);
  MenuPeer& peer = interface_.attach(menu);
  UINT states[3] = {};
  {
    MenuDriver driver(-1, [&](HWND) {
      const HMENU shown = peer.shown();
      for (UINT i = 0; i < 3; ++i) states[i] = GetMenuState(shown, i, MF_BYPOSITION);
    });
    menu.popup(120, 120);
  }
  EXPECT_EQ(states[0] & MF_CHECKED, 0u);
  EXPECT_NE(states[1] & MF_CHECKED, 0u);
  EXPECT_NE(states[2] & MF_GRAYED, 0u);
}

// Whether a tip window of this process is shown.
bool ownTipShown() {
  for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip != nullptr;
       tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(tip, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(tip)) return true;
  }
  return false;
}

// A click on a bar button made before its tip's delay ran out leaves the
// tip due; the menu the click opens stands just under the pointer, and no
// tip may open over its first item while it stands.
TEST_F(InterfaceTest, NoTipOpensOverTheMenuABarButtonOpened) {
  std::optional<GlobalObjects> globals;
  globals.emplace();
  {
    TSulipDirectHWND bar;
    interface_.attach(bar.menuSettings);
    bar.show();
    settle();
    const Point origin = bar.btnSettings->screenOrigin();
    const POINT at{origin.x + bar.btnSettings->width() / 2, origin.y + bar.btnSettings->height() / 2};
    SetCursorPos(at.x, at.y);
    const HWND button = WindowFromPoint(at);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button, reinterpret_cast<HWND>(bar.handle())) << "the button's own window";
    POINT inButton = at;
    ScreenToClient(button, &inButton);
    std::atomic<bool> looked{false}, tipShown{false};
    {
      MenuDriver driver(-1, [&](HWND) {
        // Well past the tip's delay, which is the double-click time.
        Sleep(3 * GetDoubleClickTime());
        tipShown = ownTipShown();
        looked = true;
      });
      clickAt(button, inButton);
      EXPECT_TRUE(pumpUntil([&] { return looked.load(); }, std::chrono::seconds(10)));
      EXPECT_TRUE(driver.opened());
    }
    EXPECT_FALSE(tipShown.load());
    settle(std::chrono::milliseconds(50));
    EXPECT_EQ(bar.btnSettings->hint(), u"Settings") << "back once the menu has gone";
  }
}

// A menu opened from the bar or the tray icon while another program is in
// front: a window of the menu's thread stands in front while it is open
// (else a click elsewhere leaves the menu open), never the bar (a click
// that activated the bar left it, under Wine, the X display's keys after
// the menu had gone), and once the menu has closed the keys are back with
// the program the user types in.
TEST_F(InterfaceTest, AMenuOfTheBarOrTheTrayGivesTheKeysBackToTheProgramInFront) {
  platform::win32::testing::OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << "notepad did not start";
  std::optional<GlobalObjects> globals;
  globals.emplace();
  TSulipDirectHWND bar;
  interface_.attach(bar.menuSettings);
  bar.show();
  TrayIcon icon("Tray");
  PopupMenu trayMenu("TrayMenu");
  trayMenu.items().addNew(u"Settings");
  icon.setPopupMenu(&trayMenu);
  icon.setVisible(true);
  interface_.attach(trayMenu);
  TrayPeer& tray = interface_.attach(icon);
  settle();
  const HWND barWindow = reinterpret_cast<HWND>(bar.handle());

  struct Route {
    const char* name;
    std::function<void()> open;
  };
  const Route routes[] = {
      {"a click on a bar button",
       [&] {
         const Point origin = bar.btnSettings->screenOrigin();
         platform::win32::testing::movePointerTo(
             {origin.x + bar.btnSettings->width() / 2, origin.y + bar.btnSettings->height() / 2});
         platform::win32::testing::clickLeftButton();
       }},
      {"the tray icon's right click",
       [&] { PostMessageW(interface_.notifyWindow(), wm::kTray, tray.id(), WM_RBUTTONUP); }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    ASSERT_TRUE(notepad.toFront());
    std::atomic<HWND> frontWhileOpen{nullptr};
    {
      MenuDriver driver(-1, [&](HWND) { frontWhileOpen = GetForegroundWindow(); });
      route.open();
      EXPECT_TRUE(pumpUntil([&] { return frontWhileOpen.load() != nullptr; }, std::chrono::seconds(10)));
      EXPECT_TRUE(driver.opened());
    }
    EXPECT_NE(frontWhileOpen.load(), barWindow) << "the click gave the bar the keys";
    DWORD process = 0;
    GetWindowThreadProcessId(frontWhileOpen.load(), &process);
    EXPECT_EQ(process, GetCurrentProcessId()) << "no window of the menu's in front while it was open";
    EXPECT_TRUE(pumpUntil([&] { return GetForegroundWindow() == notepad.window(); }))
        << "the keys stayed with the program's windows";
  }
  platform::win32::testing::movePointerTo({0, 0});
}

TEST_F(InterfaceTest, TheTrayIconHandsTheShellsClicksToItsModelAndComesBackWithTheTaskBar) {
  TrayIcon icon("Tray");
  icon.setHint(u"Sulip");
  icon.setVisible(true);
  PopupMenu menu("TrayMenu");
  bool exited = false;
  menu.items().addNew(u"Exit").onClick = [&] { exited = true; };
  icon.setPopupMenu(&menu);
  interface_.attach(menu);
  int clicks = 0, doubleClicks = 0;
  icon.onClick = [&] { ++clicks; };
  icon.onDblClick = [&] { ++doubleClicks; };
  TrayPeer& peer = interface_.attach(icon);
  // Wine shows icons only where a task bar runs (a virtual desktop, or a
  // tray on the X display); the clicks are tested either way.
  const bool haveTaskBar = FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr;
  EXPECT_EQ(peer.added(), haveTaskBar);

  const HWND window = interface_.notifyWindow();
  SendMessageW(window, wm::kTray, peer.id(), WM_LBUTTONUP);
  SendMessageW(window, wm::kTray, peer.id(), WM_LBUTTONDBLCLK);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 1);
  {
    MenuDriver driver(1);
    SendMessageW(window, wm::kTray, peer.id(), WM_RBUTTONUP);
    EXPECT_TRUE(driver.opened());
  }
  EXPECT_TRUE(exited);

  SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_EQ(peer.added(), haveTaskBar);
  icon.setVisible(false);
  EXPECT_FALSE(peer.added());
}

struct TrayClicks {
  const char* name;
  std::vector<UINT> messages;  // as the shell reports them, in order
  int clicks;
  int doubleClicks;
};

// The shell reports each press and release of the button on the icon; a
// double click is its press, release, double click and release. The
// language switches once per click, and a double click holds one click.
TEST_F(InterfaceTest, TheTrayIconTakesTheShellsDoubleClickForOneClickAndADoubleClick) {
  const std::vector<TrayClicks> cases = {
      {"a click", {WM_LBUTTONDOWN, WM_LBUTTONUP}, 1, 0},
      {"a double click", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, 1, 1},
      {"a double click, then a click",
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}, 2, 1},
      {"two double clicks",
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
        WM_LBUTTONDBLCLK, WM_LBUTTONUP},
       2, 2},
  };
  for (const TrayClicks& c : cases) {
    TrayIcon icon(c.name);
    icon.setVisible(true);
    int clicks = 0, doubleClicks = 0;
    icon.onClick = [&] { ++clicks; };
    icon.onDblClick = [&] { ++doubleClicks; };
    TrayPeer& peer = interface_.attach(icon);
    for (UINT message : c.messages) SendMessageW(interface_.notifyWindow(), wm::kTray, peer.id(), message);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(doubleClicks, c.doubleClicks) << c.name;
    interface_.detach(icon);
  }
}

// How far the ink of an entry stands from the menu's background: the
// largest difference of grey level over the entry.
int inkContrast(const MenuPeer::Entry& entry, UINT state) {
  constexpr int kWidth = 160, kHeight = 28;
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_MENU;
  item.itemState = state;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, kWidth, kHeight};
  item.itemData = reinterpret_cast<ULONG_PTR>(&entry);
  MenuPeer::draw(item);
  const auto grey = [](COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; };
  const int back = grey(activeColors().base);
  int contrast = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) contrast = std::max(contrast, std::abs(grey(GetPixel(dc, x, y)) - back));
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return contrast;
}

// A disabled entry looks unavailable but stays readable, in every style.
TEST_F(InterfaceTest, DisabledMenuEntriesAreReadableInEveryStyle) {
  MenuPeer::Entry entry;
  entry.text = u"Disabled";
  for (const std::u16string& style : styleNames()) {
    ASSERT_TRUE(styleManager().trySetStyle(style, false));
    EXPECT_GE(inkContrast(entry, ODS_DISABLED | ODS_GRAYED), 80) << std::string(style.begin(), style.end());
  }
  styleManager().trySetStyle(StyleManager::kSystemStyle, false);
}

// The system's separator is an etched line and its submenu arrow a
// bitmap on the system's menu colour, both white blocks on the dark
// styles: the peer draws them.
TEST_F(InterfaceTest, SeparatorsAndSubmenuArrowsAreTheMenusOwn) {
  PopupMenu menu("Menu");
  menu.items().addNew(u"English");
  menu.items().addNew(u"-");
  menu.items().addNew(u"Typing Encoding").addNew(u"Unicode");
  std::vector<MenuItem*> commands;
  std::vector<std::unique_ptr<MenuPeer::Entry>> entries;
  const HMENU built = MenuPeer::build(menu.items(), commands, entries);
  for (UINT position : {1u, 2u}) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(built, position, TRUE, &info));
    EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u) << position;
    ASSERT_NE(info.dwItemData, 0u) << position;
    const auto& entry = *reinterpret_cast<const MenuPeer::Entry*>(info.dwItemData);
    EXPECT_EQ(entry.separator, position == 1);
    EXPECT_EQ(entry.submenu, position == 2);
  }
  DestroyMenu(built);
}

}  // namespace
}  // namespace sulip::toolkit::win32
