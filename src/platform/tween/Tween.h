// One tween: a value driven from a start to an end over a duration with an ease, after an optional
// delay, for a number of loops. The start value is read when the tween first starts (after its
// delay) and kept across restarts, so replaying a punch always returns to where it began.
// A tween whose target is destroyed ends silently: no callbacks, nothing written.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Curve.h"
#include "platform/core/Object.h"
#include "platform/core/PoseStore.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace ra {

class Node;
class Tweens;

enum class LoopType {
  Restart = 0,  ///< every loop runs start to end
  Yoyo = 1,     ///< odd loops run back from end to start
};

/// What a tween drives: a node's local position or scale, written by the manager's walk itself,
/// or anything else through the tween's own capture and apply.
enum class TweenKind : uint8_t { Custom, LocalPosition, LocalScale };

/// What every step of a tween reads and writes, in one cache line. The manager keeps these in
/// dense chunks and walks them in turn; for the node kinds the walk touches nothing else but the
/// node's pose line.
struct TweenState {
  PoseRef pose;  // the node kinds' target
  Ease ease = Ease::Unset;
  float duration = 0;
  float delayLeft = 0;
  float position = 0;
  int loops = 1;
  Vector3 start, to;  // the node kinds' ends; to holds the given end until the start is read
  TweenKind kind = TweenKind::Custom;
  bool yoyo : 1 = false;
  bool autoKill : 1 = true;
  bool unscaled : 1 = false;
  bool relative : 1 = false;
  bool playing : 1 = true;
  bool backwards : 1 = false;
  bool started : 1 = false;
  bool completed : 1 = false;
  bool killed : 1 = false;
  bool hasOnUpdate : 1 = false;
};
static_assert(sizeof(TweenState) <= 64, "a tween's state is one cache line");

class Tween {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween();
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
  bool isActive() const { return !state_->killed; }
  bool isPlaying() const { return state_->playing && !state_->killed; }
  bool isComplete() const { return state_->completed; }
  bool isBackwards() const { return state_->backwards; }
  float duration() const { return state_->duration; }
  float delay() const { return delay_; }
  /// Seconds of playing time inside the loops (not counting the delay).
  float elapsed() const { return state_->position; }
  bool unscaled() const { return state_->unscaled; }
  /// The object this tween drives (for kill by target), or null.
  const Object* target() const { return targetPtr_; }
  /// The node of a component target (killing a node's tweens includes its components' tweens).
  const Object* targetNode() const { return targetNode_; }

 protected:
  /// A target is watched: once it is destroyed the tween ends silently. No pointer is dereferenced
  /// after that; ownerNode only identifies the tween for kill by node.
  Tween(float duration, const Object* target, const Object* ownerNode = nullptr);
  /// A tween of one of the node kinds, which the manager's walk writes itself.
  Tween(TweenKind kind, Node& node, Vector3 end, float duration);
  /// Reads the start value (once, when the tween first starts). Custom kinds only.
  virtual void captureStart() {}
  /// Writes the value for eased progress e (0 start, 1 end; may overshoot). Custom kinds only.
  virtual void apply(float) {}
  /// False when the target is gone; the tween then ends silently.
  bool targetAlive() const { return alive(*state_, *this); }
  bool relative() const { return state_->relative; }

 private:
  friend class Tweens;
  // The steps work on a state and its tween, which they reach only when the kind or a callback
  // needs it, so that a walk over the node kinds stays within the dense states.
  /// Advances by dt seconds of its clock; false once the tween is to be removed.
  static bool advance(TweenState& s, Tween& t, PoseStore* poses, float dt);
  static bool alive(const TweenState& s, const Tween& t);
  static void ensureStarted(TweenState& s, Tween& t);
  static void writeAt(TweenState& s, Tween& t, PoseStore* poses, float position);
  static void finish(TweenState& s, Tween& t, PoseStore* poses);
  static float totalDuration(const TweenState& s);
  PoseStore* poses() const;
  void backToStart(bool play, float delayLeft);
  /// Moves the state into a slot of the manager, which the tween keeps for its life; back into the
  /// tween when the manager goes first.
  void attach(Tweens& owner, TweenState* slot);
  void detach();

  TweenState* state_;  // own_ until the manager takes the tween, then the manager's slot
  Tweens* owner_ = nullptr;
  float delay_ = 0;
  bool hasTarget_ = false;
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
  TweenState own_;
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
