// Keeps the sequences that are waiting and resumes them at their points of the frame. Wake-ups are
// never delivered in the same frame (or physics step) in which the wait began.
// Private to platform/core.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/SlotChunks.h"

namespace ra {

/// The engine's sequences: their state slots, what each waits for, and resuming them when due.
class Scheduler {
 public:
  /// No sequences.
  Scheduler();
  /// Destroys every sequence still held.
  ~Scheduler();
  /// Not copyable: states point to it.
  Scheduler(const Scheduler&) = delete;
  /// Not copyable: states point to it.
  Scheduler& operator=(const Scheduler&) = delete;

  /// Takes seq for owner without running it; the owner keeps the state and resumes it at once, so
  /// that a first part which disables the owner already finds itself among the owner's sequences.
  SequenceState& adopt(Component* owner, Sequence seq);
  /// The owner lets go of a state (ended, or stopped just before): its slot is freed, or, while
  /// the sequence is running, once it returns to its resumer.
  void release(SequenceState& s);
  /// A handle to s that stays safe after this scheduler is gone.
  SequenceHandle handle(SequenceState& s) const { return SequenceHandle(s.ref(), alive_); }

  /// s resumes once this many seconds of scaled time have passed.
  void waitScaled(SequenceState& s, float seconds);
  /// s resumes once this many seconds of unscaled time have passed.
  void waitUnscaled(SequenceState& s, float seconds);
  /// s resumes in the next frame.
  void waitFrame(SequenceState& s);
  /// s resumes after the next physics step.
  void waitPhysics(SequenceState& s);
  /// s resumes in the first frame where condition holds (checked with the timed waits).
  void waitUntil(SequenceState& s, std::function<bool()> condition);

  /// Frame phase: resumes frame, timed and conditional waiters due at these clocks.
  void resumeFrame(int frame, double scaledTime, double unscaledTime);
  /// After a physics step: resumes the physics-step waiters registered before it.
  void resumePhysics(int64_t step);

  /// The clocks the waits registered from now on count from (the engine sets them each moment).
  void setClocks(int frame, int64_t step, double scaledTime, double unscaledTime) {
    frame_ = frame;
    step_ = step;
    scaled_ = scaledTime;
    unscaled_ = unscaledTime;
  }
  /// Number of sequences waiting for anything.
  size_t waitingCount() const;

 private:
  struct Waiter {
    SequenceState* s;
    uint64_t ticket;  // the state's ticket at registration: a later suspension or freeing moves it
    int64_t since;    // frame at registration
    double wake = 0;
    bool current() const { return s->ticket == ticket; }
  };
  /// A wait for the next frame or physics step, half the size of a timed one: it is resumed or
  /// dropped by the second frame or step after it was registered, so the low halves of the ticket
  /// and of the count tell it apart.
  struct StepWaiter {
    SequenceState* s;
    uint32_t ticket;
    uint32_t since;
    bool current() const { return uint32_t(s->ticket) == ticket; }
    /// Registered before count (wraps around safely).
    bool before(int64_t count) const { return int32_t(uint32_t(count) - since) > 0; }
  };
  struct UntilWaiter {
    Waiter w;
    std::function<bool()> condition;
  };
  Waiter make(SequenceState& s, int64_t since, double wake = 0);
  static StepWaiter makeStep(SequenceState& s, int64_t since) {
    return StepWaiter{&s, uint32_t(s.ticket), uint32_t(since)};
  }
  template <class W, class Due>
  static void resumeDue(std::vector<W>& list, std::vector<W>& spare, Due due);

  // States in fixed chunks, so their addresses hold while the pool grows and a stale waiter can
  // still read a freed slot's ticket. Freed slots are reused most recent first (warm in cache).
  SlotChunks<SequenceState> slots_;
  std::shared_ptr<const char> alive_;

  // Flat lists whose storage is kept from frame to frame; each has a spare buffer that the due
  // entries are taken into while resumed sequences register their next waits in the list itself.
  std::vector<StepWaiter> frame_waiters_, physics_waiters_, step_spare_;
  std::vector<Waiter> scaled_waiters_, unscaled_waiters_, spare_;
  std::vector<UntilWaiter> until_waiters_, until_spare_;
  int frame_ = 0;
  int64_t step_ = 0;
  double scaled_ = 0, unscaled_ = 0;
};

}  // namespace ra
