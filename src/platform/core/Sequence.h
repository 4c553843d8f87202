// Timed sequences as C++20 coroutines. A sequence runs its first part inside the call that starts
// it, belongs to the component that started it and ends with it (destruction or deactivation).
// Between steps it waits for seconds of scaled or unscaled time, the next frame, the next physics
// step, another sequence, a condition, or an operation that completes later.
#pragma once
#include <coroutine>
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
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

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

/// Live state of a started sequence, shared by its owner, its handle and the scheduler.
struct SequenceState : std::enable_shared_from_this<SequenceState> {
  Sequence::Handle coro;
  Component* owner = nullptr;
  Scheduler* scheduler = nullptr;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  uint64_t ticket = 0;  // bumped at each suspension so stale wake-ups are ignored
  std::vector<std::weak_ptr<SequenceState>> waiters;  // sequences awaiting this one

  ~SequenceState();
  /// Resumes the coroutine; destroys it when it finished or was stopped meanwhile.
  void resume();
  /// Ends the sequence now (or as soon as it returns to its resumer, when it is running).
  void stop();
};

/// Handle to a started sequence: lets its starter stop it or await it. Safe after the end.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceState> s) : s_(std::move(s)) {}
  bool running() const {
    auto s = s_.lock();
    return s && !s->finished && !s->stopRequested;
  }
  void stop() {
    if (auto s = s_.lock()) s->stop();
  }
  std::weak_ptr<SequenceState> state() const { return s_; }

 private:
  std::weak_ptr<SequenceState> s_;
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
