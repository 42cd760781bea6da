// What both drawing sides keep of the models they draw: each form followed
// and drawn by one peer from its first showing on, a change from a worker
// drawn on the GUI thread only if the form is still there, and every form
// forgotten when it goes or the side stops.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/PeerSet.h"
#include "toolkit/TrayIcon.h"

namespace sulip::toolkit {
namespace {

using Log = std::vector<std::string>;

struct FakePeer {
  FakePeer(std::string model, Log& log) : model(std::move(model)), log(log) { log.push_back("made " + this->model); }
  ~FakePeer() { log.push_back("gone " + model); }
  std::string model;
  Log& log;
};

// A drawing side whose peers only write to the log, and whose "worker
// thread" is a switch: while it is off, changes wait in a queue the test
// runs as the GUI thread would.
class FakeSide : public PeerSet<FakePeer, FakePeer, FakePeer> {
 public:
  explicit FakeSide(Log& log) : log_(log) { followForms(); }
  ~FakeSide() override { stopFollowingForms(); }

  bool onGuiThread = true;
  bool canDraw = true;
  // What making a form's peer does to the form.
  std::function<void(Form&)> whileMaking;

  void runPosted() {
    const std::vector<const Form*> posted = std::exchange(posted_, {});
    for (const Form* form : posted) drawIfShown(form);
  }

 private:
  std::unique_ptr<FakePeer> makePeer(Form& form) override {
    if (!canDraw) return nullptr;
    if (whileMaking) whileMaking(form);
    return std::make_unique<FakePeer>(form.name(), log_);
  }
  std::unique_ptr<FakePeer> makePeer(PopupMenu& menu) override { return std::make_unique<FakePeer>(menu.name(), log_); }
  std::unique_ptr<FakePeer> makePeer(TrayIcon& icon) override { return std::make_unique<FakePeer>(icon.name(), log_); }
  void formChanged(const Form& form) override {
    if (onGuiThread) {
      drawIfShown(&form);
    } else {
      posted_.push_back(&form);
    }
  }
  void forgotten(const Form& form) override { log_.push_back("forgot " + form.name()); }

  Log& log_;
  std::vector<const Form*> posted_;
};

TEST(PeerSet, EachFormIsDrawnByOnePeerFromItsFirstShowingOn) {
  Log log;
  Form before("before");
  before.show();
  FakeSide side(log);
  EXPECT_NE(side.peerOf(before), nullptr) << "a form shown before the side came is drawn at once";

  Form later("later");
  EXPECT_EQ(side.peerOf(later), nullptr) << "a hidden form is only noted";
  later.show();
  FakePeer* peer = side.peerOf(later);
  ASSERT_NE(peer, nullptr);
  later.hide();
  later.show();
  EXPECT_EQ(side.peerOf(later), peer);
  EXPECT_EQ(log, (Log{"made before", "made later"}));
}

TEST(PeerSet, APeerIsMadeOnceThoughItChangesItsFormWhileMade) {
  Log log;
  FakeSide side(log);
  side.whileMaking = [](Form& form) { form.setCaption(u"scaled"); };
  Form form("form");
  form.show();
  EXPECT_EQ(log, (Log{"made form"}));
}

TEST(PeerSet, ASideThatCannotDrawAFormYetIsAskedAgainAtItsNextChange) {
  Log log;
  FakeSide side(log);
  side.canDraw = false;
  Form form("form");
  form.show();
  EXPECT_EQ(side.peerOf(form), nullptr);
  side.canDraw = true;
  form.setCaption(u"window made");
  EXPECT_NE(side.peerOf(form), nullptr);
}

TEST(PeerSet, AFormChangedOnAWorkerIsDrawnOnTheGuiThreadIfItIsStillThere) {
  Log log;
  FakeSide side(log);
  side.onGuiThread = false;
  Form kept("kept");
  kept.show();
  auto gone = std::make_unique<Form>("gone");
  gone->show();
  EXPECT_EQ(side.peerOf(kept), nullptr) << "nothing is drawn on the worker";
  gone.reset();
  side.runPosted();
  EXPECT_NE(side.peerOf(kept), nullptr);
  EXPECT_EQ(log, (Log{"forgot gone", "made kept"}));
}

TEST(PeerSet, AFormThatGoesTakesItsPeerAndASideThatStopsForgetsEveryForm) {
  Log log;
  Form stays("stays");
  {
    FakeSide side(log);
    stays.show();
    {
      Form goes("goes");
      goes.show();
    }
    EXPECT_EQ(log, (Log{"made stays", "made goes", "gone goes", "forgot goes"}));
    log.clear();
  }
  EXPECT_EQ(log, (Log{"gone stays", "forgot stays"}));
  EXPECT_EQ(stays.changed.size(), 0u) << "the side no longer listens to the form";
  Form after("after");
  after.show();  // the side is gone: nothing notes this form
  EXPECT_EQ(log.size(), 2u);
}

TEST(PeerSet, MenusAndTrayIconsHaveAPeerOfTheSidesMakingUntilDetached) {
  Log log;
  FakeSide side(log);
  PopupMenu menu("menu");
  TrayIcon icon("icon");
  EXPECT_EQ(side.peerOf(menu), nullptr);
  FakePeer& peer = side.attach(menu);
  EXPECT_EQ(&side.attach(menu), &peer) << "attaching twice keeps the first peer";
  side.attach(icon);
  EXPECT_EQ(side.peerOf(icon)->model, "icon");
  side.detach(menu);
  EXPECT_EQ(side.peerOf(menu), nullptr);
  EXPECT_EQ(log, (Log{"made menu", "made icon", "gone menu"}));
}

}  // namespace
}  // namespace sulip::toolkit
