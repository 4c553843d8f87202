/*
 * Steps a tween: advance() counts down the delay, has the start value read once, moves the
 * position in seconds and lets writeAt() turn it into a loop, an eased progress and a written
 * value. The steps work on the state behind state_, which is the tween's own copy until attach()
 * moves it into a manager's slot. Running out and complete() both end in finish(), which may go on
 * to kill(). A kill only sets a flag; the next advance() returns false so that the tween can be
 * removed. Callbacks run in the middle of these steps, which is why the killed flag is checked
 * again after them.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/tween/Tweens.h"

namespace ra {

namespace {
// NaN, infinite and negative durations become 0, which writeAt() shows as the end of the loop
// straight away.
float validDuration(float d) { return std::isfinite(d) && d > 0 ? d : 0; }
}  // namespace

Tween::Tween(float duration, const Object* target, const Object* ownerNode) : state_(&own_) {
  own_.duration = validDuration(duration);
  if (target) {
    hasTarget_ = true;
    targetPtr_ = target;
    targetRef_ = target->lifeToken();
    targetTokenAt_ = target->lifeToken().get();
  }
  targetNode_ = ownerNode;
}

Tween::Tween(TweenKind kind, Node& node, Vector3 end, float duration) : state_(&own_) {
  // The node's pose slot tells when it goes; no life token is needed.
  own_.kind = kind;
  own_.pose = node.poseRef();
  own_.to = end;
  own_.duration = validDuration(duration);
  hasTarget_ = true;
  targetPtr_ = &node;
}

Tween::~Tween() {
  // After detach() there is no owner, so no slot is handed back to a manager that has gone.
  if (owner_) owner_->releaseState(state_);
}

void Tween::attach(Tweens& owner, TweenState* slot) {
  *slot = *state_;
  // Switched only after the copy, which still reads through the old pointer.
  state_ = slot;
  owner_ = &owner;
}

void Tween::detach() {
  own_ = *state_;
  own_.pose = {};  // the engine's poses go with it: a node kind reads as ended
  state_ = &own_;
  owner_ = nullptr;
}

PoseStore* Tween::poses() const { return owner_ ? &owner_->poses() : nullptr; }

Tween& Tween::setEase(Ease ease) {
  state_->ease = ease;
  return *this;
}
Tween::Extras& Tween::extras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

Tween& Tween::setEase(const Curve& curve) {
  extras().curve = curve;
  state_->ease = Ease::CustomCurve;
  return *this;
}
Tween& Tween::setDelay(float seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  // Before the start a new delay replaces the whole wait, even one partly counted down; later it
  // only counts from the next rewind or restart.
  if (!state_->started) state_->delayLeft = delay_;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  state_->loops = loops == -1 ? -1 : (loops < 1 ? 1 : loops);
  state_->yoyo = type == LoopType::Yoyo;
  return *this;
}
Tween& Tween::setAutoKill(bool on) {
  state_->autoKill = on;
  return *this;
}
Tween& Tween::setUnscaled(bool on) {
  state_->unscaled = on;
  return *this;
}
Tween& Tween::setRelative(bool on) {
  state_->relative = on;
  return *this;
}
Tween& Tween::onComplete(Callback fn) {
  extras().onComplete = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(Callback fn) {
  // Mirrors the callback in the state, so writeAt() can skip extras_ when there is none.
  state_->hasOnUpdate = bool(fn);
  extras().onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::onKill(Callback fn) {
  extras().onKill = std::move(fn);
  return *this;
}

float Tween::totalDuration(const TweenState& s) {
  return s.loops < 0 ? std::numeric_limits<float>::infinity() : s.duration * float(s.loops);
}

bool Tween::alive(const TweenState& s, const Tween& t) {
  if (s.kind != TweenKind::Custom) return s.pose.alive();
  return !t.hasTarget_ || !t.targetRef_.expired();
}

void Tween::ensureStarted(TweenState& s, Tween& t) {
  if (s.started) return;
  s.started = true;
  switch (s.kind) {
    case TweenKind::Custom:
      t.captureStart();
      return;
    case TweenKind::LocalPosition:
      s.start = s.pose.pose->localPosition;
      break;
    case TweenKind::LocalScale:
      s.start = s.pose.pose->localScale;
      break;
  }
  // Must run once only: start 2 and a given end of 3 make 5, and a second pass would make 7.
  if (s.relative) s.to = s.start + s.to;
}

void Tween::writeAt(TweenState& s, Tween& t, PoseStore* poses, float position) {
  if (!alive(s, t)) return;
  float u = 1;
  int loop = 0;
  const bool endless = s.loops < 0;
  if (s.duration > 0) {
    if (!endless && position >= totalDuration(s)) {
      // The exact end belongs to the last loop. With duration 2, 3 loops and position 6, the
      // division below would give loop 3 at progress 0; this gives loop 2 at progress 1.
      loop = s.loops - 1;
    } else {
      loop = int(std::floor(position / s.duration));
      u = (position - float(loop) * s.duration) / s.duration;
    }
  } else if (!endless) {
    loop = s.loops - 1;
  }
  // Loops count from 0, so a yoyo with two loops finishes back at its start value.
  if (s.yoyo && loop % 2 == 1) u = 1 - u;
  float e = evaluateEase(s.ease, u, s.ease == Ease::CustomCurve && t.extras_ ? &t.extras_->curve : nullptr);
  switch (s.kind) {
    case TweenKind::Custom:
      t.apply(e);
      break;
    case TweenKind::LocalPosition:
      if (poses) poses->setLocalPosition(*s.pose.pose, s.start + (s.to - s.start) * e);
      break;
    case TweenKind::LocalScale:
      if (poses) poses->setLocalScale(*s.pose.pose, s.start + (s.to - s.start) * e);
      break;
  }
  if (s.hasOnUpdate) t.extras_->onUpdate();
}

void Tween::finish(TweenState& s, Tween& t, PoseStore* poses) {
  if (s.loops >= 0) s.position = totalDuration(s);
  writeAt(s, t, poses, s.position);
  s.completed = true;
  s.playing = false;
  // An onUpdate call in the write above may have killed the tween, and then completion is not
  // reported.
  if (s.killed) return;
  // Copy: the callback may replace its own tween's callbacks or kill the tween.
  if (t.extras_ && t.extras_->onComplete) {
    Callback fn = t.extras_->onComplete;
    fn();
  }
  if (s.autoKill && !s.killed) t.kill(false);
}

bool Tween::advance(TweenState& s, Tween& t, PoseStore* poses, float dt) {
  if (s.killed) return false;
  if (!alive(s, t)) {
    s.killed = true;  // the target went away: end without touching anything
    return false;
  }
  if (!s.playing) return true;
  // Playing a finished tween forward again just stops it, without a second onComplete.
  if (s.completed && !s.backwards) {
    s.playing = false;
    return true;
  }
  if (!s.backwards && s.delayLeft > 0) {
    s.delayLeft -= dt;
    if (s.delayLeft > 0) return true;
    // Time left over from the delay goes into the first loop: 0.01 s of delay and a step of 0.03 s
    // move the position by 0.02 s.
    dt = -s.delayLeft;
    s.delayLeft = 0;
  }
  ensureStarted(s, t);
  if (s.backwards) {
    s.position = std::fmax(0.0f, s.position - dt);
    // Cleared so that playForward() can run to the end again. Reaching the start only stops the
    // tween; it fires no completion.
    s.completed = false;
    writeAt(s, t, poses, s.position);
    if (s.position <= 0) s.playing = false;
    return !s.killed;
  }
  s.position += dt;
  if (s.loops >= 0 && s.position >= totalDuration(s)) {
    finish(s, t, poses);
    return !s.killed;
  }
  writeAt(s, t, poses, s.position);
  return !s.killed;
}

void Tween::play() {
  if (state_->killed) return;
  state_->playing = true;
}

void Tween::playBackwards() {
  if (state_->killed) return;
  state_->backwards = true;
  state_->playing = true;
}

void Tween::playForward() {
  if (state_->killed) return;
  state_->backwards = false;
  state_->playing = !state_->completed;
}

void Tween::pause() { state_->playing = false; }

void Tween::togglePause() {
  if (state_->killed) return;
  state_->playing = !state_->playing;
}

void Tween::rewind() { backToStart(false, delay_); }

void Tween::restart(bool includeDelay) { backToStart(true, includeDelay ? delay_ : 0); }

void Tween::backToStart(bool play, float delayLeft) {
  TweenState& s = *state_;
  if (s.killed) return;
  s.playing = play;
  s.backwards = false;
  s.completed = false;
  s.position = 0;
  s.delayLeft = delayLeft;
  // A tween that has not started has no start value to write yet. One that has keeps its value, as
  // started stays set.
  if (s.started) writeAt(s, *this, poses(), 0);
}

void Tween::complete() {
  TweenState& s = *state_;
  if (s.killed || !alive(s, *this)) return;
  ensureStarted(s, *this);
  s.backwards = false;
  s.delayLeft = 0;
  // Aims just short of the loop's end, because the exact end reads as progress 0 of the next loop:
  // duration 2 and position 5 give about 5.999998.
  if (s.loops < 0 && s.duration > 0)
    s.position = (std::floor(s.position / s.duration) + 1) * s.duration - 1e-6f * s.duration;
  finish(s, *this, poses());
}

void Tween::kill(bool completeFirst) {
  TweenState& s = *state_;
  if (s.killed) return;
  if (completeFirst && !s.completed) {
    bool keep = s.autoKill;
    s.autoKill = false;  // finish without recursing into kill
    complete();
    s.autoKill = keep;
  }
  // Set before onKill runs, so a kill() from inside the callback returns at once.
  s.killed = true;
  s.playing = false;
  if (extras_ && extras_->onKill) {
    Callback fn = extras_->onKill;
    fn();
  }
}

// The lock ends on return, so the pointer does not keep the tween alive; fetch it again for each
// use.
Tween* TweenHandle::get() const {
  auto p = tween_.lock();
  // The manager owns the tween; a killed one waits for its removal but is already gone to callers.
  return p && p->isActive() ? p.get() : nullptr;
}

}  // namespace ra
