// Tool windows opened at most once; web pages at their fixed addresses.

#include <gtest/gtest.h>

#include <string>

#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "ui/BarLinks.h"

namespace sulip {
namespace {

TEST(ToolWindowOpenersTest, AnOpenWindowIsNotOpenedAgain) {
  ToolWindowOpeners openers;
  bool open = false;
  int opened = 0;
  // The plug takes an is-open check and an opener; the local flag stands in for whether the window
  // exists.
  openers.plug(ToolWindow::settings, {[&] { return open; }, [&] { ++opened, open = true; }});

  // open reports true only when it called the opener.
  EXPECT_TRUE(openers.open(ToolWindow::settings));
  EXPECT_FALSE(openers.open(ToolWindow::settings)) << "already open";
  EXPECT_EQ(opened, 1);
  open = false;  // its close handler emptied the instance pointer
  EXPECT_TRUE(openers.open(ToolWindow::settings));
  EXPECT_EQ(opened, 2);

  // With nothing plugged for a tool window, it is reported unplugged and open does nothing.
  EXPECT_FALSE(openers.plugged(ToolWindow::about));
  EXPECT_FALSE(openers.open(ToolWindow::about)) << "nothing plugged in yet";
}

struct ProbeWindow : toolkit::Form {
  ProbeWindow() : toolkit::Form("probe", u"TProbe") {}
};
// The instance pointer that instancePointerOpener reads to tell whether the window exists, and
// sets when it creates one.
ProbeWindow* _probeWindow = nullptr;

TEST(ToolWindowOpenersTest, InstancePointerOpenerCreatesOneShownWindowOwnedByTheApplication) {
  platform::SimulatedDesktop desktop;
  toolkit::Application app;
  ToolWindowOpeners openers;
  int raised = 0;
  openers.plug(ToolWindow::onScreenKeyboard,
               instancePointerOpener<ProbeWindow>(_probeWindow, [&](ProbeWindow& w) {
                 EXPECT_TRUE(w.visible()) << "after it is shown";
                 ++raised;
               }));
  EXPECT_TRUE(openers.open(ToolWindow::onScreenKeyboard));
  ProbeWindow* first = _probeWindow;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->visible());
  // raised stays 1 below: an existing window is neither created again nor passed to the callback.
  EXPECT_FALSE(openers.open(ToolWindow::onScreenKeyboard));
  EXPECT_EQ(_probeWindow, first);
  EXPECT_EQ(raised, 1);

  first->hide();
  _probeWindow = nullptr;  // as the window's close handler leaves it
  EXPECT_TRUE(openers.open(ToolWindow::onScreenKeyboard));
  EXPECT_NE(_probeWindow, nullptr);
  EXPECT_EQ(raised, 2);
  // Clears the global so no later test finds this test's window.
  _probeWindow = nullptr;
}

TEST(WebPagesTest, EachPageOpensItsOwnFixedAddressThroughTheShell) {
  platform::SimulatedDesktop desktop;
  const WebPage pages[] = {WebPage::layoutDesigner, WebPage::androidKeyboard, WebPage::makerSite, WebPage::murak};
  for (WebPage page : pages) {
    EXPECT_EQ(webAddress(page).rfind(u"https://", 0), 0u);
    openWebPage(page);
  }
  const auto calls = desktop.shell().calls();
  ASSERT_EQ(calls.size(), 4u);
  // Calls come in page order, each with the open verb and its own page's address, and no two
  // addresses are equal.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].verb, u"open");
    EXPECT_EQ(calls[i].file, webAddress(pages[i]));
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(calls[i].file, calls[j].file);
  }

  // With the shell set to fail, openWebPage still returns normally.
  desktop.shell().setExecuteSucceeds(false);
  EXPECT_NO_THROW(openWebPage(WebPage::makerSite)) << "a refusing shell is not reported";
}

}  // namespace
}  // namespace sulip
