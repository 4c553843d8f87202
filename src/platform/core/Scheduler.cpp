#include "platform/core/Scheduler.h"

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
