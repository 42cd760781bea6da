// Tool windows opened at most once; web pages at their fixed addresses.

#include <gtest/gtest.h>

#include <string>

#include "platform/simulated/SimulatedDesktop.h"
#include "ui/BarLinks.h"

namespace sulip {
namespace {

TEST(ToolWindowOpenersTest, AnOpenWindowIsNotOpenedAgain) {
  ToolWindowOpeners openers;
  bool open = false;
  int opened = 0;
  openers.plug(ToolWindow::settings, {[&] { return open; }, [&] { ++opened, open = true; }});

  EXPECT_TRUE(openers.open(ToolWindow::settings));
  EXPECT_FALSE(openers.open(ToolWindow::settings)) << "already open";
  EXPECT_EQ(opened, 1);
  open = false;  // its close handler emptied the instance pointer
  EXPECT_TRUE(openers.open(ToolWindow::settings));
  EXPECT_EQ(opened, 2);

  EXPECT_FALSE(openers.plugged(ToolWindow::about));
  EXPECT_FALSE(openers.open(ToolWindow::about)) << "nothing plugged in yet";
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
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].verb, u"open");
    EXPECT_EQ(calls[i].file, webAddress(pages[i]));
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(calls[i].file, calls[j].file);
  }

  desktop.shell().setExecuteSucceeds(false);
  EXPECT_NO_THROW(openWebPage(WebPage::makerSite)) << "a refusing shell is not reported";
}

}  // namespace
}  // namespace sulip
