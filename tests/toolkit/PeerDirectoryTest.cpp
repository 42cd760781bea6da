// The directory of peers both drawing sides keep: one peer per model, the
// first one kept, and a detached model's peer gone with it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/PeerDirectory.h"

namespace sulip::toolkit {
namespace {

struct Model {
  std::string name;
};

struct Peer {
  Peer(const Model& model, std::vector<std::string>& log) : model(model), log(log) { log.push_back("made " + model.name); }
  ~Peer() { log.push_back("gone " + model.name); }
  const Model& model;
  std::vector<std::string>& log;
};

TEST(PeerDirectory, OnePeerPerModelUntilItIsDetached) {
  std::vector<std::string> log;
  const Model menu{"menu"}, tray{"tray"};
  {
    PeerDirectory<Model, Peer> peers;
    const auto make = [&](const Model& model) { return [&] { return std::make_unique<Peer>(model, log); }; };
    EXPECT_EQ(peers.peerOf(menu), nullptr);
    Peer& first = peers.attach(menu, make(menu));
    EXPECT_EQ(&peers.attach(menu, make(menu)), &first) << "attaching twice keeps the first peer";
    EXPECT_EQ(peers.peerOf(menu), &first);
    peers.attach(tray, make(tray));
    EXPECT_EQ(log, (std::vector<std::string>{"made menu", "made tray"}));
    EXPECT_EQ(peers.peers().size(), 2u);

    peers.detach(menu);
    EXPECT_EQ(peers.peerOf(menu), nullptr);
    EXPECT_NE(peers.peerOf(tray), nullptr);
    peers.detach(menu);  // a model without a peer: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"made menu", "made tray", "gone menu"}));
  }
  EXPECT_EQ(log.back(), "gone tray") << "the directory's peers go with it";
}

}  // namespace
}  // namespace sulip::toolkit
