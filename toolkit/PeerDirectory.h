#pragma once
// The peers a drawing side (Qt, Win32) keeps for the models it draws: one
// peer per model, made when the model is attached or first shown, found by
// its model, and gone when the model is detached or forgotten. Both peer
// sets keep theirs here, so that a model never has two peers and a peer
// never outlives its place in the directory.

#include <map>
#include <memory>

namespace sulip::toolkit {

template <typename Model, typename Peer>
class PeerDirectory {
 public:
  // The model's peer, made by `make` (which returns a std::unique_ptr) the
  // first time; attaching a model twice keeps the first peer.
  template <typename Make>
  Peer& attach(const Model& model, Make&& make) {
    std::unique_ptr<Peer>& peer = peers_[&model];
    if (peer == nullptr) peer = make();
    return *peer;
  }

  // Removes the model's peer, if it has one.
  void detach(const Model& model) { peers_.erase(&model); }

  // The model's peer; null when it has none.
  Peer* peerOf(const Model& model) const {
    const auto found = peers_.find(&model);
    return found == peers_.end() ? nullptr : found->second.get();
  }

  // Every model with its peer, for what reaches all of them.
  const std::map<const Model*, std::unique_ptr<Peer>>& peers() const { return peers_; }

  bool empty() const { return peers_.empty(); }
  void clear() { peers_.clear(); }

 private:
  std::map<const Model*, std::unique_ptr<Peer>> peers_;
};

}  // namespace sulip::toolkit
