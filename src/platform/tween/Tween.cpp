#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace ra {

Tween::Tween(float duration, const Object* target, const Object* ownerNode)
    : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {
  if (target) {
    hasTarget_ = true;
    targetPtr_ = target;
    targetRef_ = target->lifeToken();
    targetTokenAt_ = target->lifeToken().get();
  }
  targetNode_ = ownerNode;
}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween::Extras& Tween::extras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

Tween& Tween::setEase(const Curve& curve) {
  extras().curve = curve;
  ease_ = Ease::CustomCurve;
  return *this;
}
Tween& Tween::setDelay(float seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  if (!started_) delayLeft_ = delay_;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  loops_ = loops == -1 ? -1 : (loops < 1 ? 1 : loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::setAutoKill(bool on) {
  autoKill_ = on;
  return *this;
}
Tween& Tween::setUnscaled(bool on) {
  unscaled_ = on;
  return *this;
}
Tween& Tween::setRelative(bool on) {
  relative_ = on;
  return *this;
}
Tween& Tween::onComplete(Callback fn) {
  extras().onComplete = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(Callback fn) {
  hasOnUpdate_ = bool(fn);
  extras().onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::onKill(Callback fn) {
  extras().onKill = std::move(fn);
  return *this;
}

float Tween::totalDuration() const {
  return endless() ? std::numeric_limits<float>::infinity() : duration_ * float(loops_);
}

void Tween::ensureStarted() {
  if (started_) return;
  started_ = true;
  captureStart();
}

void Tween::writeAt(float position) {
  if (!targetAlive()) return;
  float t = 1;
  int loop = 0;
  if (duration_ > 0) {
    if (!endless() && position >= totalDuration()) {
      loop = loops_ - 1;
    } else {
      loop = int(std::floor(position / duration_));
      t = (position - float(loop) * duration_) / duration_;
    }
  } else if (!endless()) {
    loop = loops_ - 1;
  }
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  apply(evaluateEase(ease_, t, ease_ == Ease::CustomCurve && extras_ ? &extras_->curve : nullptr));
  if (hasOnUpdate_) extras_->onUpdate();
}

void Tween::finish() {
  position_ = endless() ? position_ : totalDuration();
  writeAt(position_);
  completed_ = true;
  playing_ = false;
  if (killed_) return;
  // Copy: the callback may replace its own tween's callbacks or kill the tween.
  if (extras_ && extras_->onComplete) {
    Callback fn = extras_->onComplete;
    fn();
  }
  if (autoKill_ && !killed_) kill(false);
}

bool Tween::advance(float dt) {
  if (killed_) return false;
  if (!targetAlive()) {
    killed_ = true;  // the target went away: end without touching anything
    return false;
  }
  if (!playing_) return true;
  if (completed_ && !backwards_) {
    playing_ = false;
    return true;
  }
  if (!backwards_ && delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return true;
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  ensureStarted();
  if (backwards_) {
    position_ = std::fmax(0.0f, position_ - dt);
    completed_ = false;
    writeAt(position_);
    if (position_ <= 0) playing_ = false;
    return !killed_;
  }
  position_ += dt;
  if (!endless() && position_ >= totalDuration()) {
    finish();
    return !killed_;
  }
  writeAt(position_);
  return !killed_;
}

void Tween::play() {
  if (killed_) return;
  playing_ = true;
}

void Tween::playBackwards() {
  if (killed_) return;
  backwards_ = true;
  playing_ = true;
}

void Tween::playForward() {
  if (killed_) return;
  backwards_ = false;
  playing_ = !completed_;
}

void Tween::pause() { playing_ = false; }

void Tween::togglePause() {
  if (killed_) return;
  playing_ = !playing_;
}

void Tween::rewind() {
  if (killed_) return;
  playing_ = false;
  backwards_ = false;
  completed_ = false;
  position_ = 0;
  delayLeft_ = delay_;
  if (started_) writeAt(0);
}

void Tween::restart(bool includeDelay) {
  if (killed_) return;
  completed_ = false;
  backwards_ = false;
  playing_ = true;
  position_ = 0;
  delayLeft_ = includeDelay ? delay_ : 0;
  if (started_) writeAt(0);
}

void Tween::complete() {
  if (killed_ || !targetAlive()) return;
  ensureStarted();
  backwards_ = false;
  delayLeft_ = 0;
  if (endless() && duration_ > 0)
    position_ = (std::floor(position_ / duration_) + 1) * duration_ - 1e-6f * duration_;
  finish();
}

void Tween::kill(bool completeFirst) {
  if (killed_) return;
  if (completeFirst && !completed_) {
    bool keep = autoKill_;
    autoKill_ = false;  // finish without recursing into kill
    complete();
    autoKill_ = keep;
  }
  killed_ = true;
  playing_ = false;
  if (extras_ && extras_->onKill) {
    Callback fn = extras_->onKill;
    fn();
  }
}

Tween* TweenHandle::get() const {
  auto p = tween_.lock();
  // The manager owns the tween; a killed one waits for its removal but is already gone to callers.
  return p && p->isActive() ? p.get() : nullptr;
}

}  // namespace ra
