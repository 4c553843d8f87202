// One tween: a value driven from a start to an end over a duration with an ease, after an optional
// delay, for a number of loops. The start value is read when the tween first starts (after its
// delay) and kept across restarts, so replaying a punch always returns to where it began.
// A tween whose target is destroyed ends silently: no callbacks, nothing written.
#pragma once
#include <functional>
#include <memory>

#include "platform/core/Curve.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace ra {

class Tweens;

enum class LoopType {
  Restart = 0,  ///< every loop runs start to end
  Yoyo = 1,     ///< odd loops run back from end to start
};

class Tween {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- Options (chainable; set them before the tween starts) ----
  Tween& setEase(Ease ease);
  /// A designer curve as the ease (curve time 0..1 to eased progress).
  Tween& setEase(const Curve& curve);
  /// Seconds before the first loop; a negative delay counts as none.
  Tween& setDelay(float seconds);
  /// Number of loops, -1 for endless; loops below -1 or 0 count as one.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  /// On (default): the tween is removed once complete. Off: it stays at its end to be replayed.
  Tween& setAutoKill(bool on);
  /// Runs in unscaled time (ignores the time scale and pauses of game time).
  Tween& setUnscaled(bool on = true);
  /// The end value counts from the start value (end = start + given end).
  Tween& setRelative(bool on = true);
  /// Called once each time the tween completes (after its last loop).
  Tween& onComplete(Callback fn);
  /// Called after every step that wrote a value.
  Tween& onUpdate(Callback fn);
  /// Called when the tween is killed (also after completing with auto-kill).
  Tween& onKill(Callback fn);

  // ---- Control ----
  /// Resumes in the current direction.
  void play();
  /// Resumes toward the start.
  void playBackwards();
  /// Resumes toward the end.
  void playForward();
  void pause();
  void togglePause();
  /// Back to the start value, delay included, paused.
  void rewind();
  /// From the beginning, the delay included unless told otherwise, playing forward.
  void restart(bool includeDelay = true);
  /// Jumps to the end (of the last loop), fires completion and, with auto-kill, removes the tween.
  /// Endless tweens jump to the end of their current loop.
  void complete();
  /// Removes the tween, completing it first when asked; the value otherwise stays where it is.
  void kill(bool complete = false);

  // ---- State ----
  bool isActive() const { return !killed_; }
  bool isPlaying() const { return playing_ && !killed_; }
  bool isComplete() const { return completed_; }
  bool isBackwards() const { return backwards_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  /// Seconds of playing time inside the loops (not counting the delay).
  float elapsed() const { return position_; }
  bool unscaled() const { return unscaled_; }
  /// The object this tween drives (for kill by target), or null.
  const Object* target() const { return targetPtr_; }
  /// The node of a component target (killing a node's tweens includes its components' tweens).
  const Object* targetNode() const { return targetNode_; }

  /// Advances by dt seconds of its clock; false once the tween is to be removed.
  bool advance(float dt);

 protected:
  /// A target is watched: once it is destroyed the tween ends silently. No pointer is dereferenced
  /// after that; ownerNode only identifies the tween for kill by node.
  Tween(float duration, const Object* target, const Object* ownerNode = nullptr);
  /// Reads the start value (once, when the tween first starts).
  virtual void captureStart() = 0;
  /// Writes the value for eased progress e (0 start, 1 end; may overshoot).
  virtual void apply(float e) = 0;
  /// False when the target is gone; the tween then ends silently.
  bool targetAlive() const { return !hasTarget_ || !targetRef_.expired(); }
  bool relative() const { return relative_; }

 private:
  friend class Tweens;
  void ensureStarted();
  void writeAt(float position);
  void finish();
  float totalDuration() const;
  bool endless() const { return loops_ < 0; }

  // What every step reads sits in the first cache line; callbacks and a designer curve, which few
  // tweens have, live apart so that the kinds' own values follow close behind.
  float duration_;
  float delay_ = 0;
  float delayLeft_ = 0;
  float position_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Unset;
  bool autoKill_ = true;
  bool unscaled_ = false;
  bool relative_ = false;
  bool playing_ = true;
  bool backwards_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool hasTarget_ = false;
  bool hasOnUpdate_ = false;
  std::weak_ptr<const char> targetRef_;
  const Object* targetPtr_ = nullptr;
  const Object* targetNode_ = nullptr;
  const void* targetTokenAt_ = nullptr;  // where the target's life token sits, to fetch it early
  struct Extras {
    Curve curve;
    Callback onComplete, onUpdate, onKill;
  };
  Extras& extras();
  std::unique_ptr<Extras> extras_;
};

/// A weak handle to a tween: safe to keep and use after the tween has ended (it then does
/// nothing and reads as inactive).
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}
  /// The tween, or null once it was removed.
  Tween* get() const;
  explicit operator bool() const { return get() != nullptr; }
  bool isActive() const { return get() != nullptr; }
  bool isPlaying() const { return get() && get()->isPlaying(); }
  void play() {
    if (auto* t = get()) t->play();
  }
  void playBackwards() {
    if (auto* t = get()) t->playBackwards();
  }
  void playForward() {
    if (auto* t = get()) t->playForward();
  }
  void pause() {
    if (auto* t = get()) t->pause();
  }
  void togglePause() {
    if (auto* t = get()) t->togglePause();
  }
  void rewind() {
    if (auto* t = get()) t->rewind();
  }
  void restart(bool includeDelay = true) {
    if (auto* t = get()) t->restart(includeDelay);
  }
  void complete() {
    if (auto* t = get()) t->complete();
  }
  void kill(bool complete = false) {
    if (auto* t = get()) t->kill(complete);
  }

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace ra
