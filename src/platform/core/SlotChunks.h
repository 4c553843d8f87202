// Fixed-size slots cut from chunks that never move, reused most recently freed first. Records that
// a walk visits in turn (node poses, tween states) then sit densely instead of scattered over the
// heap, and a pointer to a slot stays valid for as long as the owner lives. Unlike the block pool,
// a freed slot keeps its object as it was left, so a stale reference may still read it (a
// generation or a ticket says whether it is still its own).
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace ra {

template <class T, size_t N = 1024>
/// Fixed slots of T in chunks of N that never move, reused after give(): a pool for one-line states.
class SlotChunks {
 public:
  /// A slot: a fresh T, or a freed one as it was left (the caller resets what it needs).
  T* take() {
    if (!free_.empty()) {
      T* p = free_.back();
      free_.pop_back();
      return p;
    }
    if (usedInLast_ == N) {
      chunks_.push_back(std::make_unique<Slot[]>(N));
      usedInLast_ = 0;
    }
    return &chunks_.back()[usedInLast_++].value;
  }
  /// Gives back a slot from take() for reuse.
  void give(T* p) { free_.push_back(p); }

 private:
  struct alignas(64) Slot {
    T value;
  };
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  size_t usedInLast_ = N;
  std::vector<T*> free_;
};

}  // namespace ra
