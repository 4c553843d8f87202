// Timed sequences as C++20 coroutines. A sequence runs its first part inside the call that starts
// it, belongs to the component that started it and ends with it (destruction or deactivation).
// Between steps it waits for seconds of scaled or unscaled time, the next frame, the next physics
// step, another sequence, a condition, or an operation that completes later.
#pragma once
#include <coroutine>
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
  /// What the compiler asks of a sequence's coroutine.
  struct promise_type {
    /// The scheduler's state of it; null until started.
    SequenceState* state = nullptr;
    /// The Sequence that owns the new coroutine.
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    /// Starts suspended: the scheduler runs the first part when it starts it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    /// Stays suspended at the end, so the scheduler sees it finished and destroys it.
    std::suspend_always final_suspend() noexcept { return {}; }
    /// Nothing to return.
    void return_void() {}
    /// Logs the exception and ends the sequence (the game goes on).
    void unhandled_exception();
    // Frames come from the block pool: those of sequences started together sit together.
    static void* operator new(std::size_t size);
    /// Gives a frame back to the block pool.
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  /// The coroutine handle.
  using Handle = std::coroutine_handle<promise_type>;

  /// Takes over o's coroutine; o owns none.
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  /// Not reassignable: a sequence is made once and started once.
  Sequence& operator=(Sequence&&) = delete;
  /// Destroys a coroutine that was never started.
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
  /// The slot; null for none.
  SequenceState* s = nullptr;
  /// The slot's generation when this reference was made.
  uint32_t generation = 0;
  /// The slot while it still holds the referenced sequence, else null.
  SequenceState* get() const;
};

/// Live state of a started sequence. It sits in a slot of its scheduler's pool, owned by the
/// component that started it; the slot is freed when the owner lets go of the ended sequence.
struct alignas(64) SequenceState {
  // One cache line a state: a frame's walk over thousands of waiting sequences reads each once.
  Sequence::Handle coro;
  /// The scheduler that resumes it.
  Scheduler* scheduler = nullptr;
  uint64_t ticket = 0;      // bumped at each suspension and at freeing, so stale wake-ups are ignored
  uint32_t generation = 0;  // bumped each time the slot is freed
  /// The slot holds a sequence.
  bool inUse = false;
  /// Inside resume() now.
  bool running = false;
  /// Reached its end.
  bool finished = false;
  /// Asked to stop while running; ends when it returns to its resumer.
  bool stopRequested = false;
  bool released = false;  // the owner let go while it ran; the resumer frees the slot
  /// The component that started it (it ends with it).
  Component* owner = nullptr;
  std::unique_ptr<std::vector<SequenceRef>> waiters;  // sequences awaiting this one (rarely any)

  /// Destroys a coroutine still held.
  ~SequenceState();
  /// A reference to this slot at its current generation.
  SequenceRef ref() { return SequenceRef{this, generation}; }
  /// Resumes the coroutine; destroys it when it finished or was stopped meanwhile.
  void resume();
  /// Ends the sequence now (or as soon as it returns to its resumer, when it is running).
  void stop();

 private:
  void wakeWaiters();
};

// Defined here, where SequenceState is complete.
inline SequenceState* SequenceRef::get() const {
  return s && s->inUse && s->generation == generation ? s : nullptr;
}

/// Handle to a started sequence: lets its starter stop it or await it. Safe after the end, and
/// after its engine is gone (the pool's life token says so).
class SequenceHandle {
 public:
  /// A handle to nothing: not running, stop() does nothing.
  SequenceHandle() = default;
  /// To the sequence at ref while poolAlive (its scheduler's life token) lives.
  SequenceHandle(SequenceRef ref, std::weak_ptr<const char> poolAlive)
      : ref_(ref), poolAlive_(std::move(poolAlive)) {}
  /// True until the sequence finishes or is asked to stop.
  bool running() const {
    SequenceState* s = state();
    return s && !s->finished && !s->stopRequested;
  }
  /// Stops the sequence (see SequenceState::stop); an ended one does nothing.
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
  /// Seconds of scaled game time, >= 0.
  float seconds = 0;
  /// Always suspends.
  bool await_ready() const noexcept { return false; }
  /// Queues the sequence to resume once the time has passed.
  void await_suspend(Sequence::Handle h) const;
  /// Gives nothing back.
  void await_resume() const noexcept {}
};

/// Waits this many seconds of unscaled time.
struct WaitSecondsRealtime {
  /// Seconds of unscaled time, >= 0.
  float seconds = 0;
  /// Always suspends.
  bool await_ready() const noexcept { return false; }
  /// Queues the sequence to resume once the time has passed.
  void await_suspend(Sequence::Handle h) const;
  /// Gives nothing back.
  void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled or, when `unscaled`, unscaled time: for callers whose clock is
/// a setting (a feedback's timescale).
struct WaitSecondsOn {
  /// Seconds to wait, >= 0.
  float seconds = 0;
  /// True: unscaled time; false: scaled game time.
  bool unscaled = false;
  /// Always suspends.
  bool await_ready() const noexcept { return false; }
  /// Queues the sequence to resume once the time has passed.
  void await_suspend(Sequence::Handle h) const;
  /// Gives nothing back.
  void await_resume() const noexcept {}
};

/// Resumes in the next frame, after the per-frame calls.
struct NextFrame {
  /// Always suspends.
  bool await_ready() const noexcept { return false; }
  /// Queues the sequence for the next frame.
  void await_suspend(Sequence::Handle h) const;
  /// Gives nothing back.
  void await_resume() const noexcept {}
};

/// Resumes after the next physics step and its notifications.
struct NextPhysicsStep {
  /// Always suspends.
  bool await_ready() const noexcept { return false; }
  /// Queues the sequence for after the next physics step.
  void await_suspend(Sequence::Handle h) const;
  /// Gives nothing back.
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
  /// Waits for condition, called once per frame while it waits.
  explicit WaitUntil(std::function<bool()> condition)
      : condition_(new std::function<bool()>(std::move(condition))) {}
  /// True (no wait) when the condition already holds.
  bool await_ready();
  /// Hands the condition to the scheduler, which checks it each frame.
  void await_suspend(Sequence::Handle h);
  /// Gives nothing back.
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* condition_;
};

/// Waits for another sequence to end (finished or stopped). Only for use in a co_await expression.
struct WaitSequence {
  /// Waits for other's sequence; an ended or empty handle does not wait.
  explicit WaitSequence(const SequenceHandle& other);
  /// True when the other sequence has already ended.
  bool await_ready() const noexcept;
  /// Adds the sequence to the other's waiters.
  void await_suspend(Sequence::Handle h) const;
  /// Gives nothing back.
  void await_resume() const noexcept {}

 private:
  SequenceState* other_;
};

/// An operation of the platform that completes later (e.g. generating a rope). Awaiting code does
/// not care whether it already completed within the frame.
class Operation {
 public:
  /// True once complete() was called.
  bool done() const { return done_; }
  /// Marks the operation complete; its awaiters resume at the scheduler's next check of its waits.
  void complete() { done_ = true; }

 private:
  bool done_ = false;
};
/// How operations are shared between their maker and awaiters.
using OperationPtr = std::shared_ptr<Operation>;

/// Awaits an operation: `co_await op` with an OperationPtr.
struct OperationAwaiter {
  /// The operation; null counts as complete.
  OperationPtr op;
  /// True (no wait) when the operation is null or complete.
  bool await_ready() const noexcept { return !op || op->done(); }
  /// Queues the sequence to resume once the operation completes.
  void await_suspend(Sequence::Handle h) const;
  /// Gives nothing back.
  void await_resume() const noexcept {}
};
/// Awaits op: `co_await op`.
inline OperationAwaiter operator co_await(const OperationPtr& op) { return OperationAwaiter{op}; }

}  // namespace ra
