#include "platform/core/Scheduler.h"

namespace ra {

// ---- Scheduler ---------------------------------------------------------------------------------

Scheduler::Scheduler() : alive_(std::make_shared<const char>(0)) {}

Scheduler::~Scheduler() {
  // Owners end their sequences before the engine lets go of the scheduler; the chunks' destructors
  // destroy any coroutine still left.
  alive_.reset();
}

SequenceState& Scheduler::adopt(Component* owner, Sequence seq) {
  SequenceState* s = slots_.take();
  s->inUse = true;
  s->coro = seq.release();
  s->owner = owner;
  s->scheduler = this;
  s->coro.promise().state = s;
  return *s;
}

void Scheduler::release(SequenceState& s) {
  if (!s.inUse) return;
  if (s.running) {
    s.released = true;
    return;
  }
  if (s.coro) s.coro.destroy();
  s.coro = {};
  s.owner = nullptr;
  s.inUse = s.finished = s.stopRequested = s.released = false;
  ++s.generation;
  ++s.ticket;
  s.waiters.reset();
  slots_.give(&s);
}

Scheduler::Waiter Scheduler::make(SequenceState& s, int64_t since, double wake) {
  return Waiter{&s, s.ticket, since, wake};
}

void Scheduler::waitScaled(SequenceState& s, float seconds) {
  scaled_waiters_.push_back(make(s, frame_, scaled_ + seconds));
}
void Scheduler::waitUnscaled(SequenceState& s, float seconds) {
  unscaled_waiters_.push_back(make(s, frame_, unscaled_ + seconds));
}
void Scheduler::waitFrame(SequenceState& s) { frame_waiters_.push_back(makeStep(s, frame_)); }
void Scheduler::waitPhysics(SequenceState& s) { physics_waiters_.push_back(makeStep(s, step_)); }
void Scheduler::waitUntil(SequenceState& s, std::function<bool()> condition) {
  until_waiters_.push_back(UntilWaiter{make(s, frame_), std::move(condition)});
}

static const auto& waiterOf(const auto& w) {
  if constexpr (requires { w.w; })
    return w.w;
  else
    return w;
}

template <class W, class Due>
void Scheduler::resumeDue(std::vector<W>& list, std::vector<W>& spare, Due due) {
  // Take the list first: sequences resumed here register their next waits in the emptied list.
  // The two buffers swap roles every call, so neither is allocated again once grown.
  std::vector<W>& pending = spare;
  pending.clear();
  pending.swap(list);
  size_t kept = 0;
  const size_t n = pending.size();
  for (size_t i = 0; i < n; ++i) {
    // Bound by memory once the waiters outgrow the cache: fetch the states a few turns ahead and
    // the frames of those already near (a freed slot's stale frame address is only a hint).
    constexpr size_t kStateAhead = 32, kFrameAhead = 16;
    if (i + kStateAhead < n) __builtin_prefetch(waiterOf(pending[i + kStateAhead]).s);
    if (i + kFrameAhead < n) __builtin_prefetch(waiterOf(pending[i + kFrameAhead]).s->coro.address());
    W& entry = pending[i];
    const auto& w = waiterOf(entry);
    SequenceState* s = w.s;
    if (!w.current() || s->finished) continue;
    if (due(entry))
      s->resume();
    else if (kept != i)
      pending[kept++] = std::move(entry);
    else
      ++kept;
  }
  // Waits still pending come before the ones registered just now.
  pending.resize(kept);
  pending.insert(pending.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  list.swap(pending);
  pending.clear();
}

void Scheduler::resumeFrame(int frame, double scaledTime, double unscaledTime) {
  frame_ = frame;
  scaled_ = scaledTime;
  unscaled_ = unscaledTime;
  resumeDue(frame_waiters_, step_spare_, [&](const StepWaiter& w) { return w.before(frame); });
  resumeDue(scaled_waiters_, spare_,
            [&](const Waiter& w) { return w.since < frame && w.wake <= scaledTime; });
  resumeDue(unscaled_waiters_, spare_,
            [&](const Waiter& w) { return w.since < frame && w.wake <= unscaledTime; });
  resumeDue(until_waiters_, until_spare_,
            [&](const UntilWaiter& u) { return u.w.since < frame && u.condition(); });
}

void Scheduler::resumePhysics(int64_t step) {
  step_ = step;
  resumeDue(physics_waiters_, step_spare_, [&](const StepWaiter& w) { return w.before(step); });
}

size_t Scheduler::waitingCount() const {
  return frame_waiters_.size() + scaled_waiters_.size() + unscaled_waiters_.size() + until_waiters_.size() +
         physics_waiters_.size();
}

}  // namespace ra
