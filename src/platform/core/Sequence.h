// Timed sequences as C++20 coroutines. A sequence runs its first part inside the call that starts
// it, belongs to the component that started it and ends with it (destruction or deactivation).
// Between steps it waits for seconds of scaled or unscaled time, the next frame, the next physics
// step, another sequence, a condition, or an operation that completes later.
#pragma once
#include "platform/core/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ra {

class Component;
class Scheduler;
struct SequenceState;

/// The coroutine type: write `Sequence name(args) { ...; co_await WaitSeconds{1}; ... }`.
class Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    Sequence get_return_object() {
      return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from the block pool: those of sequences started together sit together.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = co::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  /// Gives up ownership of the coroutine (the scheduler takes it).
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

/// A sequence's state as the scheduler and handles see it: a slot and the generation it had, so a
/// reference to a slot that was freed (and maybe reused) reads as gone.
struct SequenceRef {
  SequenceState* s = nullptr;
  uint32_t generation = 0;
  SequenceState* get() const;
};

/// Live state of a started sequence. It sits in a slot of its scheduler's pool, owned by the
/// component that started it; the slot is freed when the owner lets go of the ended sequence.
struct alignas(64) SequenceState {
  // One cache line a state: a frame's walk over thousands of waiting sequences reads each once.
  Sequence::Handle coro;
  Scheduler* scheduler = nullptr;
  uint64_t ticket = 0;      // bumped at each suspension and at freeing, so stale wake-ups are ignored
  uint32_t generation = 0;  // bumped each time the slot is freed
  bool inUse = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  bool released = false;  // the owner let go while it ran; the resumer frees the slot
  Component* owner = nullptr;
  std::unique_ptr<std::vector<SequenceRef>> waiters;  // sequences awaiting this one (rarely any)

  ~SequenceState();
  SequenceRef ref() { return SequenceRef{this, generation}; }
  /// Resumes the coroutine; destroys it when it finished or was stopped meanwhile.
  void resume();
  /// Ends the sequence now (or as soon as it returns to its resumer, when it is running).
  void stop();

 private:
  void wakeWaiters();
};

inline SequenceState* SequenceRef::get() const {
  return s && s->inUse && s->generation == generation ? s : nullptr;
}

/// Handle to a started sequence: lets its starter stop it or await it. Safe after the end, and
/// after its engine is gone (the pool's life token says so).
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(SequenceRef ref, std::weak_ptr<const char> poolAlive)
      : ref_(ref), poolAlive_(std::move(poolAlive)) {}
  bool running() const {
    SequenceState* s = state();
    return s && !s->finished && !s->stopRequested;
  }
  void stop() {
    if (SequenceState* s = state()) s->stop();
  }
  /// The state while its slot still holds this sequence, else null.
  SequenceState* state() const { return poolAlive_.expired() ? nullptr : ref_.get(); }

 private:
  SequenceRef ref_;
  std::weak_ptr<const char> poolAlive_;
};

// ---- Awaitables -------------------------------------------------------------------------------

/// Waits this many seconds of scaled game time. A value can be cached and awaited by many.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of unscaled time.
struct WaitSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled or, when `unscaled`, unscaled time: for callers whose clock is
/// a setting (a feedback's timescale).
struct WaitSecondsOn {
  float seconds = 0;
  bool unscaled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame, after the per-frame calls.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes after the next physics step and its notifications.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// GCC 12 destroys an awaiter twice when it is written as a braced temporary in the co_await
// expression (`co_await WaitUntil{...}`), so the awaiters meant to be written that way are
// trivially destructible: the payload of WaitUntil lives on the heap until the scheduler takes it,
// WaitSequence keeps a plain pointer. OperationAwaiter is the one exception (it holds a shared
// pointer): it is only made by `operator co_await` below, never written as a braced temporary.

/// Resumes in the first frame (checked with the timed waits) where the condition holds.
/// Only for use in a co_await expression.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition)
      : condition_(new std::function<bool()>(std::move(condition))) {}
  bool await_ready();
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;
};

/// Waits for another sequence to end (finished or stopped). Only for use in a co_await expression.
struct WaitSequence {
  explicit WaitSequence(const SequenceHandle& other);
  bool await_ready() const noexcept;
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}

 private:
  SequenceState* other_;
};

/// An operation of the platform that completes later (e.g. generating a rope). Awaiting code does
/// not care whether it already completed within the frame.
class Operation {
 public:
  bool done() const { return done_; }
  void complete() { done_ = true; }

 private:
  bool done_ = false;
};
using OperationPtr = std::shared_ptr<Operation>;

struct OperationAwaiter {
  OperationPtr op;
  bool await_ready() const noexcept { return !op || op->done(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(const OperationPtr& op) { return OperationAwaiter{op}; }

}  // namespace ra
