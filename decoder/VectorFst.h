#pragma once

// Include this header instead of <fst/vector-fst.h>.
//
// OpenFst 1.7's VectorState finds its state allocator through
// std::allocator<Arc>::rebind, which C++20 removed, so VectorFst with the
// default allocator does not compile in this project. This partial
// specialisation is the library's VectorState for std::allocator with that one
// look-up done through std::allocator_traits; everything else is unchanged, so
// the binary format, the properties and the algorithms behave as in the
// library. Every translation unit that uses a VectorFst must see it, which it
// does when the transducer types are reached through this header.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <fst/fst-decl.h>
#include <fst/vector-fst.h>

namespace fst {

template <class A>
class VectorState<A, std::allocator<A>> {
 public:
  using Arc = A;
  using StateId = typename Arc::StateId;
  using Weight = typename Arc::Weight;
  using ArcAllocator = std::allocator<A>;
  using StateAllocator = typename std::allocator_traits<ArcAllocator>::template rebind_alloc<VectorState>;

  explicit VectorState(const ArcAllocator& alloc)
      : final_weight_(Weight::Zero()), niepsilons_(0), noepsilons_(0), arcs_(alloc) {}

  VectorState(const VectorState& state, const ArcAllocator& alloc)
      : final_weight_(state.Final()),
        niepsilons_(state.NumInputEpsilons()),
        noepsilons_(state.NumOutputEpsilons()),
        arcs_(state.arcs_.begin(), state.arcs_.end(), alloc) {}

  void Reset() {
    final_weight_ = Weight::Zero();
    niepsilons_ = 0;
    noepsilons_ = 0;
    arcs_.clear();
  }

  Weight Final() const { return final_weight_; }
  size_t NumInputEpsilons() const { return niepsilons_; }
  size_t NumOutputEpsilons() const { return noepsilons_; }
  size_t NumArcs() const { return arcs_.size(); }
  const Arc& GetArc(size_t n) const { return arcs_[n]; }
  const Arc* Arcs() const { return !arcs_.empty() ? &arcs_[0] : nullptr; }
  Arc* MutableArcs() { return !arcs_.empty() ? &arcs_[0] : nullptr; }
  void ReserveArcs(size_t n) { arcs_.reserve(n); }
  void SetFinal(Weight weight) { final_weight_ = std::move(weight); }
  void SetNumInputEpsilons(size_t n) { niepsilons_ = n; }
  void SetNumOutputEpsilons(size_t n) { noepsilons_ = n; }

  void AddArc(const Arc& arc) {
    IncrementNumEpsilons(arc);
    arcs_.push_back(arc);
  }

  void AddArc(Arc&& arc) {
    IncrementNumEpsilons(arc);
    arcs_.push_back(std::move(arc));
  }

  template <class... T>
  void EmplaceArc(T&&... ctor_args) {
    arcs_.emplace_back(std::forward<T>(ctor_args)...);
    IncrementNumEpsilons(arcs_.back());
  }

  void SetArc(const Arc& arc, size_t n) {
    if (arcs_[n].ilabel == 0) --niepsilons_;
    if (arcs_[n].olabel == 0) --noepsilons_;
    IncrementNumEpsilons(arc);
    arcs_[n] = arc;
  }

  void DeleteArcs() {
    niepsilons_ = 0;
    noepsilons_ = 0;
    arcs_.clear();
  }

  void DeleteArcs(size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (arcs_.back().ilabel == 0) --niepsilons_;
      if (arcs_.back().olabel == 0) --noepsilons_;
      arcs_.pop_back();
    }
  }

  void* operator new(size_t, StateAllocator* alloc) { return alloc->allocate(1); }

  static void Destroy(VectorState* state, StateAllocator* alloc) {
    if (state) {
      state->~VectorState();
      alloc->deallocate(state, 1);
    }
  }

 private:
  void IncrementNumEpsilons(const Arc& arc) {
    if (arc.ilabel == 0) ++niepsilons_;
    if (arc.olabel == 0) ++noepsilons_;
  }

  Weight final_weight_;
  size_t niepsilons_;
  size_t noepsilons_;
  std::vector<A, ArcAllocator> arcs_;
};

}  // namespace fst
