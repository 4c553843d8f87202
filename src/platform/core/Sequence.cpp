// Sequences and their awaitables: how a coroutine is resumed and stopped, and how each kind of wait
// hands the sequence to the scheduler that owns the waiting lists.
#include "platform/core/Sequence.h"

#include <cassert>
#include <exception>
#include <string>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace ra {

// ---- Sequence ----------------------------------------------------------------------------------

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::exception(std::string("sequence ended by an exception: ") + e.what(), "  in a timed sequence");
  } catch (...) {
    Log::exception("sequence ended by an unknown exception", "  in a timed sequence");
  }
}

SequenceState::~SequenceState() {
  if (coro) coro.destroy();
}

void SequenceState::resume() {
  if (!coro || finished || stopRequested || running) return;
  running = true;
  ++ticket;
  coro.resume();
  running = false;
  if (coro.done()) finished = true;
  if (finished || stopRequested) {
    coro.destroy();
    coro = {};
    finished = true;
    wakeWaiters();
  }
  if (released) scheduler->release(*this);
}

void SequenceState::stop() {
  if (finished) return;
  stopRequested = true;
  if (running) return;  // the resumer destroys it once control comes back
  if (coro) coro.destroy();
  coro = {};
  finished = true;
  wakeWaiters();
}

void SequenceState::wakeWaiters() {
  // In the order they began waiting; each is checked, as an earlier one may end a later one.
  if (!waiters) return;
  std::vector<SequenceRef> ws = std::move(*waiters);
  waiters.reset();
  for (const SequenceRef& w : ws)
    if (SequenceState* s = w.get()) s->resume();
}

// ---- Frames -----------------------------------------------------------------------------------

void* Sequence::promise_type::operator new(std::size_t size) { return blocks::take(size); }

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  blocks::give(frame, size);
}

// ---- Awaitables --------------------------------------------------------------------------------

static SequenceState& stateOf(Sequence::Handle h) {
  assert(h.promise().state && "sequences must be started through Component::startSequence");
  return *h.promise().state;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  SequenceState& s = stateOf(h);
  s.scheduler->waitScaled(s, seconds);
}
void WaitSecondsRealtime::await_suspend(Sequence::Handle h) const {
  SequenceState& s = stateOf(h);
  s.scheduler->waitUnscaled(s, seconds);
}
void WaitSecondsOn::await_suspend(Sequence::Handle h) const {
  SequenceState& s = stateOf(h);
  if (unscaled)
    s.scheduler->waitUnscaled(s, seconds);
  else
    s.scheduler->waitScaled(s, seconds);
}
void NextFrame::await_suspend(Sequence::Handle h) const {
  SequenceState& s = stateOf(h);
  s.scheduler->waitFrame(s);
}
void NextPhysicsStep::await_suspend(Sequence::Handle h) const {
  SequenceState& s = stateOf(h);
  s.scheduler->waitPhysics(s);
}
bool WaitUntil::await_ready() {
  if (!(*condition_)()) return false;
  delete condition_;
  condition_ = nullptr;
  return true;
}
void WaitUntil::await_suspend(Sequence::Handle h) {
  SequenceState& s = stateOf(h);
  std::function<bool()> cond = std::move(*condition_);
  delete condition_;
  condition_ = nullptr;
  s.scheduler->waitUntil(s, std::move(cond));
}
WaitSequence::WaitSequence(const SequenceHandle& other) : other_(other.running() ? other.state() : nullptr) {}
bool WaitSequence::await_ready() const noexcept {
  return !other_ || other_->finished || other_->stopRequested;
}
void WaitSequence::await_suspend(Sequence::Handle h) const {
  // The awaited sequence's end resumes this one, if this one is still there by then.
  SequenceState& s = stateOf(h);
  if (!other_->waiters) other_->waiters = std::make_unique<std::vector<SequenceRef>>();
  other_->waiters->push_back(s.ref());
}
void OperationAwaiter::await_suspend(Sequence::Handle h) const {
  SequenceState& s = stateOf(h);
  OperationPtr o = op;
  s.scheduler->waitUntil(s, [o] { return o->done(); });
}

}  // namespace ra
