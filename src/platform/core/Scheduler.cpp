#include "platform/core/Scheduler.h"

#include <cassert>
#include <exception>
#include <string>

#include "platform/core/Log.h"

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
    // Wake whoever awaits this sequence, in the order they began waiting.
    auto ws = std::move(waiters);
    for (auto& w : ws)
      if (auto s = w.lock()) s->resume();
  }
}

void SequenceState::stop() {
  if (finished) return;
  stopRequested = true;
  if (running) return;  // the resumer destroys it once control comes back
  if (coro) coro.destroy();
  coro = {};
  finished = true;
  auto ws = std::move(waiters);
  for (auto& w : ws)
    if (auto s = w.lock()) s->resume();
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
WaitSequence::WaitSequence(const SequenceHandle& other)
    : other_(other.running() ? other.state().lock().get() : nullptr) {}
bool WaitSequence::await_ready() const noexcept {
  return !other_ || other_->finished || other_->stopRequested;
}
void WaitSequence::await_suspend(Sequence::Handle h) const {
  // The awaited sequence's end resumes this one; a weak link avoids an ownership cycle.
  SequenceState& s = stateOf(h);
  other_->waiters.push_back(s.weak_from_this());
}
void OperationAwaiter::await_suspend(Sequence::Handle h) const {
  SequenceState& s = stateOf(h);
  OperationPtr o = op;
  s.scheduler->waitUntil(s, [o] { return o->done(); });
}

}  // namespace ra

namespace ra {

// ---- Scheduler ---------------------------------------------------------------------------------

std::shared_ptr<SequenceState> Scheduler::adopt(Component* owner, Sequence seq) {
  auto s = std::make_shared<SequenceState>();
  s->coro = seq.release();
  s->owner = owner;
  s->scheduler = this;
  s->coro.promise().state = s.get();
  return s;
}

Scheduler::Waiter Scheduler::make(SequenceState& s, int64_t since, double wake, std::function<bool()> cond) {
  return Waiter{s.weak_from_this(), s.ticket, since, wake, std::move(cond)};
}

void Scheduler::waitScaled(SequenceState& s, float seconds) {
  scaled_waiters_.push_back(make(s, frame_, scaled_ + seconds));
}
void Scheduler::waitUnscaled(SequenceState& s, float seconds) {
  unscaled_waiters_.push_back(make(s, frame_, unscaled_ + seconds));
}
void Scheduler::waitFrame(SequenceState& s) { frame_waiters_.push_back(make(s, frame_)); }
void Scheduler::waitPhysics(SequenceState& s) { physics_waiters_.push_back(make(s, step_)); }
void Scheduler::waitUntil(SequenceState& s, std::function<bool()> condition) {
  until_waiters_.push_back(make(s, frame_, 0, std::move(condition)));
}

void Scheduler::resumeIfCurrent(const Waiter& w) {
  auto s = w.s.lock();
  if (s && s->ticket == w.ticket) s->resume();
}

void Scheduler::resumeDue(std::vector<Waiter>& list, const std::function<bool(const Waiter&)>& due) {
  // Take the list first: sequences resumed here register their next waits in a fresh one.
  std::vector<Waiter> pending = std::move(list);
  list.clear();
  std::vector<Waiter> keep;
  for (Waiter& w : pending) {
    auto s = w.s.lock();
    if (!s || s->ticket != w.ticket || s->finished) continue;
    if (due(w))
      s->resume();
    else
      keep.push_back(std::move(w));
  }
  list.insert(list.begin(), std::make_move_iterator(keep.begin()), std::make_move_iterator(keep.end()));
}

void Scheduler::resumeFrame(int frame, double scaledTime, double unscaledTime) {
  frame_ = frame;
  scaled_ = scaledTime;
  unscaled_ = unscaledTime;
  resumeDue(frame_waiters_, [&](const Waiter& w) { return w.since < frame; });
  resumeDue(scaled_waiters_, [&](const Waiter& w) { return w.since < frame && w.wake <= scaledTime; });
  resumeDue(unscaled_waiters_, [&](const Waiter& w) { return w.since < frame && w.wake <= unscaledTime; });
  resumeDue(until_waiters_, [&](const Waiter& w) { return w.since < frame && w.condition(); });
}

void Scheduler::resumePhysics(int64_t step) {
  step_ = step;
  resumeDue(physics_waiters_, [&](const Waiter& w) { return w.since < step; });
}

size_t Scheduler::waitingCount() const {
  return frame_waiters_.size() + scaled_waiters_.size() + unscaled_waiters_.size() + until_waiters_.size() +
         physics_waiters_.size();
}

}  // namespace ra
