// The layout and tray menus: how they are built from the installed files,
// what their items do, and how they refresh when opened.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/SingleInstance.h"
#include "platform/VirtualKeys.h"
#include "toolkit/Menu.h"
#include "ui/RuntimeMenus.h"
#include "ui/SulipDirectHWND.h"

namespace sulip::test {
namespace {

using Texts = std::vector<std::string>;

// The captions of a menu's items, a submenu's own items after "▸".
Texts captions(const toolkit::MenuItem& menu) {
  Texts texts;
  for (const toolkit::MenuItem* item : menu.items()) {
    std::string text = toUtf8(item->caption());
    // An item with children gets their captions appended after " ▸", one space before each, so a
    // whole submenu is checked in one string, e.g. "Typing Encoding ▸ Unicode ANSI Sulip".
    if (item->count() > 0) {
      text += " ▸";
      for (const toolkit::MenuItem* child : item->items()) text += " " + toUtf8(child->caption());
    }
    texts.push_back(text);
  }
  return texts;
}

// A dynamic_cast on a reference throws std::bad_cast when the item is of another type, so the test
// fails instead of reading the wrong object.
TMenuItemExtended& extended(toolkit::MenuItem& item) { return dynamic_cast<TMenuItemExtended&>(item); }

// Each RuntimeMenuLinks callback records its own name in log, or for the layout name keeps the
// caption it was given. Tests can then see which action a click reached without opening any
// window.
class Menus : public UiFixture {
 protected:
  Menus() {
    links.showLayoutName = [this](std::u16string_view caption) { buttonCaption = caption; };
    links.showBarCentred = [this] { log.push_back("showBarCentred"); };
    links.openSettings = [this] { log.push_back("openSettings"); };
    links.openEncodingConverter = [this] { log.push_back("openEncodingConverter"); };
    links.openOnScreenKeyboard = [this] { log.push_back("openOnScreenKeyboard"); };
    links.openCurrentLayout = [this] { log.push_back("openCurrentLayout"); };
    links.openLayoutDesigner = [this] { log.push_back("openLayoutDesigner"); };
    links.exitProgram = [this] { log.push_back("exitProgram"); };
  }

  RuntimeMenus& build() {
    // Layouts are registered here rather than in the constructor, so the menus are built from
    // whatever layout and encoding files the test wrote before calling build().
    registerLayouts();
    menus = std::make_shared<RuntimeMenus>(layoutList, popupTray, links);
    menus->build();
    return *menus;
  }

  // The top-level item of a menu by caption.
  toolkit::MenuItem& item(toolkit::PopupMenu& menu, std::u16string_view caption) {
    toolkit::MenuItem* found = menu.items().find(caption);
    // Throwing with the caption makes a missing item fail the test by name instead of
    // dereferencing null.
    if (found == nullptr) throw std::runtime_error("no item " + toUtf8(caption));
    return *found;
  }

  // The checked items of a submenu.
  static Texts checkedIn(const toolkit::MenuItem* submenu) {
    Texts texts;
    for (const toolkit::MenuItem* child : submenu->items()) {
      if (child->checked()) texts.push_back(toUtf8(child->caption()));
    }
    return texts;
  }

  void ctrlClick(toolkit::MenuItem& target) {
    // Left Ctrl is held only around the click and released right after, so the item sees a
    // Ctrl+click and later clicks in the same test are plain.
    desktop.keyboard().setKeyState(vk::kLControl, true, false);
    target.click();
    desktop.keyboard().setKeyState(vk::kLControl, false, false);
  }

  toolkit::PopupMenu layoutList{"layoutList"};
  toolkit::PopupMenu popupTray{"popupTray"};
  RuntimeMenuLinks links;
  std::shared_ptr<RuntimeMenus> menus;
  std::u16string buttonCaption;
  Texts log;
};

TEST_F(Menus, WithoutFixedLayoutsOrLegacyEncodingsHoldThePhoneticLayoutAndTheTools) {
  build();
  EXPECT_EQ(captions(layoutList.items()),
            (Texts{"Sulip Phonetic", "Typing Encoding ▸ Unicode", "Typing Style ▸ Traditional Default",
                   "On-Screen Keyboard", "Current Keyboard Layout", "Inkwright Layout Designer"}));
  EXPECT_EQ(captions(popupTray.items()),
            (Texts{"Switch to Topbar", "Sulip Phonetic", "Typing Encoding ▸ Unicode", "Sulip Settings",
                   "Encoding Converter", "On-Screen Keyboard", "Exit Sulip"}));
  // The layout menu's Unicode item starts checked, the tray's not; the
  // saved style is checked.
  EXPECT_EQ(checkedIn(menus->typingEncodingItem), Texts{"Unicode"});
  // The tray's copy of the encoding submenu starts with nothing checked; the check marks are
  // brought level only when the menus pop up.
  EXPECT_EQ(checkedIn(menus->trayTypingEncodingItem), Texts{});
  EXPECT_EQ(checkedIn(menus->typingStyleItem), Texts{"Traditional"});
}

TEST_F(Menus, FixedLayoutsAndEncodingsFollowInUtf16CodeUnitOrder) {
  // The file names give the order 1, 2, 3, 4, but the menus follow the captions. "Beta" < "Zeta" <
  // "alpha", because uppercase code units come before lowercase ones.
  writeLayout("1.skbl", "alpha", 'A');
  writeLayout("2.skbl", "Zeta", 'Z');
  writeLayout("3.skbl", "Beta", 'B');
  writeLayout("4.skbl", "\u09AC\u09BE\u0982\u09B2\u09BE", 'L');  // sorts after every Latin name
  // Encodings are sorted the same way after Unicode: "ANSI" comes before "Sulip" although the
  // Sulip file is a.enc.
  writeEncoding("a.enc", "Sulip");
  writeEncoding("b.enc", "ANSI");
  build();
  const std::string bangla = "\u09AC\u09BE\u0982\u09B2\u09BE";
  EXPECT_EQ(captions(layoutList.items()),
            (Texts{"Sulip Phonetic", "Beta", "Zeta", "alpha", bangla, "Typing Encoding ▸ Unicode ANSI Sulip",
                   "Typing Style ▸ Traditional Default", "On-Screen Keyboard", "Current Keyboard Layout",
                   "Inkwright Layout Designer"}));
  EXPECT_EQ(captions(popupTray.items()),
            (Texts{"Switch to Topbar", "Sulip Phonetic", "Beta", "Zeta", "alpha", bangla,
                   "Typing Encoding ▸ Unicode ANSI Sulip", "Sulip Settings", "Encoding Converter",
                   "On-Screen Keyboard", "Exit Sulip"}));
  // Each layout item names its file; the shortcuts are those the files declare.
  const auto& beta = extended(item(layoutList, u"Beta"));
  // Only the file name is compared, because the folder depends on where the fixture put its data.
  EXPECT_EQ(fs::path(beta.ItemValue).filename(), "3.skbl");
  EXPECT_EQ(beta.ItemKind, u"Layout");
  EXPECT_TRUE(beta.radioItem());
  // The shortcut is Ctrl+Alt with the letter the test gave writeLayout for this file, here 'B'.
  EXPECT_EQ(beta.shortCut(), toolkit::textToShortCut(u"Ctrl+Alt+B"));
  EXPECT_EQ(item(popupTray, u"Sulip Phonetic").shortCut(), toolkit::textToShortCut(u"Ctrl+Alt+P"));
}

TEST_F(Menus, NoShortcutsWhileTheSettingIsOff) {
  writeLayout("1.skbl", "Khoj");
  g().settings.showShortcuts = false;
  build();
  // Every top-level item of both menus is checked, including the tray and tool items, not only the
  // layout items.
  for (toolkit::PopupMenu* menu : {&layoutList, &popupTray}) {
    for (const toolkit::MenuItem* entry : menu->items().items()) EXPECT_EQ(entry->shortCut(), 0);
  }
}

TEST_F(Menus, PhoneticItemMakesThePhoneticLayoutCurrentAndSavesIt) {
  writeLayout("1.skbl", "Khoj");
  build();
  // Starts as if the fixed layout were in force, so the phonetic click has something to switch
  // away from.
  g().currentLayoutName = u"Khoj";
  g().fixedLayoutActive = true;
  item(popupTray, u"Sulip Phonetic").click();
  EXPECT_EQ(buttonCaption, u"Sulip Phonetic");
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  EXPECT_FALSE(g().fixedLayoutActive);
  EXPECT_TRUE(item(popupTray, u"Sulip Phonetic").checked());
  // stored reads the registry value, so the choice is saved and not only held in memory.
  EXPECT_EQ(stored(u"lastKeyboardLayout"), u"Sulip Phonetic");
}

TEST_F(Menus, FixedItemLoadsTheLayoutOrChangesNothingWhenItFailsToLoad) {
  const fs::path file = writeLayout("1.skbl", "Khoj");
  build();
  item(layoutList, u"Khoj").click();
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  EXPECT_EQ(g().currentLayout.name, u"Khoj");
  EXPECT_EQ(buttonCaption, u"Khoj");
  EXPECT_TRUE(g().fixedLayoutActive);
  EXPECT_TRUE(item(layoutList, u"Khoj").checked());
  EXPECT_EQ(stored(u"lastKeyboardLayout"), u"Khoj");

  // Back to phonetic, then the file is damaged after the start.
  item(layoutList, u"Sulip Phonetic").click();
  // The file is damaged after build(), so the menu still has its item and the click has to reload
  // the file and meet the parse error.
  write(fs::path("Keyboard Layouts") / "1.skbl", "{ damaged");
  // Cleared so the next checks prove that a failed load leaves the caption as it was.
  buttonCaption.clear();
  item(popupTray, u"Khoj").click();
  EXPECT_EQ(shownTexts(), Texts{"There was an error while loading one or more layouts"});
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  EXPECT_FALSE(g().fixedLayoutActive);
  EXPECT_EQ(buttonCaption, u"");
  EXPECT_FALSE(item(popupTray, u"Khoj").checked());
  EXPECT_EQ(stored(u"lastKeyboardLayout"), u"Sulip Phonetic");
}

TEST_F(Menus, CtrlClickUninstallsAfterAskingAndRestartsUnelevated) {
  const fs::path file = writeLayout("1.skbl", "Khoj");
  build();
  // The instance mutex is taken so the restart path has a lock to let go of.
  g().instanceMutex = desktop.mutexes().create(kInstanceMutexName).handle;
  // A plain click first makes Khoj current, so a successful uninstall must also fall back to the
  // phonetic layout.
  item(layoutList, u"Khoj").click();

  // The scripted No answers the confirmation box: the file stays, the layout stays and nothing is
  // started.
  desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
  ctrlClick(item(layoutList, u"Khoj"));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  EXPECT_TRUE(desktop.shell().started().empty());

  desktop.messageBoxes().clearLog();
  // This time the uninstaller is reached from the tray. With no answer scripted, the confirmation
  // is taken as agreed, as the deletion below shows.
  ctrlClick(item(popupTray, u"Khoj"));
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Are you sure you want to uninstall \"Khoj\"?");
  EXPECT_EQ(boxes[0].caption, u"Sulip Keyboard Layout Uninstaller");
  EXPECT_EQ(boxes[0].flags, platform::mb::kYesNo | platform::mb::kIconQuestion);
  EXPECT_EQ(boxes[1].text, u"The Layout, Khoj is has been uninstalled. Sulip is now restarting.");
  EXPECT_FALSE(fs::exists(file));
  // The uninstall renames the file with a ".deleted" suffix instead of removing it.
  EXPECT_TRUE(fs::exists(file.string() + ".deleted"));
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  EXPECT_EQ(buttonCaption, u"Sulip Phonetic");
  EXPECT_FALSE(g().fixedLayoutActive);
  EXPECT_EQ(stored(u"lastKeyboardLayout"), u"Sulip Phonetic");
  // Started again without elevation, the mutex let go first, then the end.
  ASSERT_EQ(desktop.shell().started().size(), 1u);
  EXPECT_EQ(desktop.shell().started()[0].program, desktop.shell().executablePath());
  EXPECT_TRUE(desktop.shell().started()[0].arguments.empty());
  EXPECT_TRUE(desktop.shell().calls().empty());  // nothing elevated
  EXPECT_EQ(g().instanceMutex, nullptr);
  // Termination is queued, so the application ends only once its messages are processed.
  application.processMessages();
  EXPECT_TRUE(application.terminated());
}

// The menus open from the bar: their boxes stand in front of it, owned by it.
TEST_F(Menus, TheUninstallersBoxesAreOwnedByTheBar) {
  const fs::path file = writeLayout("1.skbl", "Khoj");
  build();
  // A shown bar gives the message boxes a window to be owned by.
  TSulipDirectHWND bar;
  bar.show();
  item(layoutList, u"Khoj").click();
  fs::remove(file);  // the uninstall fails: both its boxes are shown
  ctrlClick(item(layoutList, u"Khoj"));
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.placement, (platform::MessageBoxes::Placement{.owner = bar.handle()}));
  }
}

TEST_F(Menus, FailedUninstallIsReportedAndRestartsNothing) {
  const fs::path file = writeLayout("1.skbl", "Khoj");
  build();
  item(layoutList, u"Khoj").click();
  fs::remove(file);  // gone since the start: nothing to rename
  ctrlClick(item(layoutList, u"Khoj"));
  EXPECT_EQ(shownTexts(), (Texts{"Are you sure you want to uninstall \"Khoj\"?",
                                 "The Layout, Khoj could not be uninstalled."}));
  // After a failed uninstall Khoj stays current and fixed; the fallback to phonetic and the
  // restart happen only on success.
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  EXPECT_TRUE(g().fixedLayoutActive);
  EXPECT_TRUE(desktop.shell().started().empty());
}

TEST_F(Menus, CtrlClickOnTheReservedNamesSelectsTheLayout) {
  // A layout named "Sulip" is one of the reserved names, so Ctrl+click on it takes the plain
  // selection path with no uninstall prompt.
  writeLayout("1.skbl", "Sulip");
  build();
  ctrlClick(item(layoutList, u"Sulip"));
  EXPECT_TRUE(shownTexts().empty());
  EXPECT_EQ(g().currentLayoutName, u"Sulip");
}

TEST_F(Menus, RestartThatFailsTakesTheMutexBack) {
  writeLayout("1.skbl", "Khoj");
  build();
  g().instanceMutex = desktop.mutexes().create(kInstanceMutexName).handle;
  // The new process fails to start, so the instance must not give up its lock or end.
  desktop.shell().setStartSucceeds(false);
  ctrlClick(item(layoutList, u"Khoj"));
  // The handle is taken back, and a second create reports that the mutex already exists, so this
  // instance still holds the single-instance lock.
  ASSERT_NE(g().instanceMutex, nullptr);
  EXPECT_TRUE(desktop.mutexes().create(kInstanceMutexName).alreadyExisted);
  application.processMessages();
  EXPECT_FALSE(application.terminated());
}

TEST_F(Menus, EncodingInForceIsCheckedInBothMenus) {
  writeEncoding("a.enc", "Sulip");
  build();
  // Unicode is item 0 of the submenu, so item 1 is the only other encoding, Sulip.
  extended(menus->trayTypingEncodingItem->item(1)).click();  // Sulip, from the tray
  EXPECT_EQ(g().typingEncodingName, u"Sulip");
  // Choosing a non-Unicode encoding also turns off Unicode output and the layout's script classes.
  EXPECT_FALSE(g().unicodeOutput);
  EXPECT_FALSE(g().currentLayout.scriptClassesActive);
  EXPECT_EQ(checkedIn(menus->typingEncodingItem), Texts{"Sulip"});
  EXPECT_EQ(checkedIn(menus->trayTypingEncodingItem), Texts{"Sulip"});

  // Ctrl+1 of the hook, then the menus open.
  g().typingEncodingName = u"Unicode";
  layoutList.popup(0, 0);
  popupTray.popup(0, 0);
  EXPECT_EQ(checkedIn(menus->typingEncodingItem), Texts{"Unicode"});
  EXPECT_EQ(checkedIn(menus->trayTypingEncodingItem), Texts{"Unicode"});
}

TEST_F(Menus, EncodingThatFailsToLoadKeepsTheOutputInForce) {
  writeEncoding("a.enc", "Sulip");
  writeEncoding("b.enc", "ANSI");
  build();
  // In caption order the items are Unicode 0, ANSI 1 and Sulip 2.
  extended(menus->typingEncodingItem->item(2)).click();  // Sulip
  ASSERT_EQ(g().typingEncodingName, u"Sulip");
  // ANSI's file is broken after build, so only loading it on the click can fail.
  write(fs::path("Encodings") / "b.enc", "not JSON");
  extended(menus->typingEncodingItem->item(1)).click();  // ANSI
  // The failed load keeps Sulip in force, its output settings unchanged and its item checked.
  EXPECT_EQ(g().typingEncodingName, u"Sulip");
  EXPECT_FALSE(g().unicodeOutput);
  EXPECT_FALSE(g().currentLayout.scriptClassesActive);
  EXPECT_EQ(checkedIn(menus->typingEncodingItem), Texts{"Sulip"});
  EXPECT_EQ(shownTexts(), Texts{"The encoding ANSI could not be loaded."});
}

TEST_F(Menus, SubmenusServeOnlyAFixedLayoutAndTheSavedLayoutIsChecked) {
  writeLayout("1.skbl", "Khoj");
  build();
  struct Case {
    bool fixed;
    std::u16string saved;
  };
  // One case has the phonetic layout in force and one a fixed layout. Each popup recomputes which
  // submenus are enabled and which layout is checked.
  for (const Case& c : {Case{false, u"Sulip Phonetic"}, Case{true, u"Khoj"}}) {
    g().fixedLayoutActive = c.fixed;
    g().settings.lastKeyboardLayout = c.saved;
    layoutList.popup(0, 0);
    popupTray.popup(0, 0);
    // The encoding and style submenus are enabled only while a fixed layout is in force.
    EXPECT_EQ(item(layoutList, u"Typing Encoding").enabled(), c.fixed);
    EXPECT_EQ(item(layoutList, u"Typing Style").enabled(), c.fixed);
    EXPECT_EQ(item(popupTray, u"Typing Encoding").enabled(), c.fixed);
    EXPECT_TRUE(item(layoutList, c.saved).checked());
    EXPECT_TRUE(item(popupTray, c.saved).checked());
  }
}

TEST_F(Menus, TypingStyleReloadsTheFixedLayoutWithItsKeyClasses) {
  writeLayout("1.skbl", "Khoj");
  write(fs::path("Scripts") / "Traditional.sck",
        R"({"data": [{"name": "Traditional", "language": "Bangla", "encoding": "Unicode"}], )"
        R"("script": [{"left": "", "post": "\u0995", "joiner": "", "zstart": "", "zend": ""}]})");
  // The script is parsed before build, so the layout processor already knows the Traditional style
  // when the menu reloads the layout with it.
  g().layoutProcessor.parseScript(g().layoutContext(), (dataRoot() / "Scripts" / "Traditional.sck").u16string(),
                                  true);
  build();
  item(layoutList, u"Khoj").click();
  auto& style = *menus->typingStyleItem;
  extended(style.item(1)).click();  // Default
  EXPECT_EQ(g().currentScriptName, u"Default");
  // Default leaves key class set 0 empty.
  EXPECT_TRUE(g().currentLayout.keyClasses[0].empty());
  extended(style.item(0)).click();  // Traditional
  EXPECT_EQ(g().currentScriptName, u"Traditional");
  // Traditional reloads the fixed layout with that script's classes, so set 0 has an entry for "K"
  // again.
  EXPECT_EQ(g().currentLayout.keyClasses[0].at(u"K"), u"pending");
  EXPECT_EQ(checkedIn(&style), Texts{"Traditional"});
  EXPECT_EQ(stored(u"lastKeyboardScript"), u"Traditional");

  // With the phonetic layout in force a style is only remembered.
  item(layoutList, u"Sulip Phonetic").click();
  // Item 1 is Default: with the phonetic layout in force, the click changes the name and the
  // stored value but reloads nothing.
  extended(style.item(1)).click();
  EXPECT_EQ(g().currentScriptName, u"Default");
  EXPECT_EQ(stored(u"lastKeyboardScript"), u"Default");
}

TEST_F(Menus, TrayAndToolItemsReachTheirWindows) {
  build();
  // Set to 1 so that Switch to Topbar can be seen resetting it to 0 and writing that to the store.
  g().settings.appState = 1;
  for (const std::u16string_view caption :
       {u"Switch to Topbar", u"Sulip Settings", u"Encoding Converter", u"On-Screen Keyboard", u"Exit Sulip"}) {
    item(popupTray, caption).click();
  }
  for (const std::u16string_view caption :
       {u"On-Screen Keyboard", u"Current Keyboard Layout", u"Inkwright Layout Designer"}) {
    item(layoutList, caption).click();
  }
  // The log keeps click order: the five tray items first, then the three layout-menu tools, each
  // callback firing once.
  EXPECT_EQ(log, (Texts{"showBarCentred", "openSettings", "openEncodingConverter", "openOnScreenKeyboard",
                        "exitProgram", "openOnScreenKeyboard", "openCurrentLayout", "openLayoutDesigner"}));
  EXPECT_EQ(g().settings.appState, 0);
  EXPECT_EQ(desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::ReadOnly)
                ->readInteger(u"appState"),
            0);
}

}  // namespace
}  // namespace sulip::test
