// The bar's menu items open the real tool windows, each at most once.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ToolWindowFixture.h"
#include "ui/LayoutDrop.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {
namespace {

class BarToolWindowsTest : public testing::ToolWindowFixture {
 protected:
  // Each test builds the bar and plugs its services before any click.
  BarToolWindowsTest() {
    bar.emplace();
    plugBarServices(*bar);
  }
  // The bar is reset in the derived destructor, so it is gone before ToolWindowFixture's
  // destructor runs.
  ~BarToolWindowsTest() override { bar.reset(); }

  std::optional<TSulipDirectHWND> bar;
};

TEST_F(BarToolWindowsTest, EachItemOpensItsWindowOnce) {
  struct Case {
    std::string name;
    std::function<void(TSulipDirectHWND&)> click;
    std::function<toolkit::Form*()> window;
  };
  // Each case pairs a bar action with the global instance pointer of the window it should open.
  const Case cases[] = {
      {"about", [](TSulipDirectHWND& b) { b.aboutSulip->click(); }, [] { return _wndSulip; }},
      {"converter", [](TSulipDirectHWND& b) { b.SulipSettings1->click(); }, [] { return _wndEncodingConverter; }},
      {"keyboard", [](TSulipDirectHWND& b) { b.sulipOnScreenKeyboardClick(); },
       [] { return _wndSulipOnScreenKeyaboard; }},
      {"layout", [](TSulipDirectHWND& b) { b.sulipCrLayoutClick(); }, [] { return _wndKeyboardLayout; }},
  };
  for (const Case& c : cases) {
    // The pointer must start empty, so the window seen after the click is the one this click
    // created.
    ASSERT_EQ(c.window(), nullptr) << c.name;
    c.click(*bar);
    toolkit::Form* first = c.window();
    ASSERT_NE(first, nullptr) << c.name;
    EXPECT_TRUE(first->visible()) << c.name;
    // A second click while the window is open must reuse the same instance.
    c.click(*bar);
    EXPECT_EQ(c.window(), first) << c.name << ": a second click opens no second window";
  }
}

}  // namespace
}  // namespace sulip
