// Designer tweens: components that build one tween from their fields and answer the nine
// commands (play, play backwards, play forward, pause, toggle pause, rewind, restart, complete,
// kill) at any time. The tween is built before the first frame (or by the first command) and is
// paused there unless autoPlay is set. Once it is killed (by Kill, or by completing with autoKill)
// only Restart brings it back, rebuilt from the same start.
#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace ra {

class Tweens;

class DesignerTween : public Component {
 public:
  /// Seconds from start to end of one loop.
  float duration = 1;
  Ease easeType = Ease::OutQuad;
  /// Seconds before the first loop (negative counts as none).
  float delay = 0;
  /// Loops, -1 endless.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  bool autoKill = true;
  /// End values count from the start.
  bool isRelative = false;
  bool useUnscaledTime = false;

  void Play();
  void PlayBackwards();
  void PlayForward();
  void Pause();
  void TogglePause();
  void Rewind();
  void Restart();
  void Complete();
  void Kill();

  /// The running tween (empty before it is built and after it is killed).
  TweenHandle tween() const { return handle_; }

  void onFirstFrame() override;
  void onDestroy() override;

 protected:
  /// Builds the tween on tweens; null when the configuration cannot be tweened (already logged).
  virtual Tween* build(Tweens& tweens) = 0;

 private:
  /// The tween, built on first need; null once killed or when it cannot be built.
  Tween* ensure();
  Tween* rebuild();

  TweenHandle handle_;
  bool built_ = false;
};

}  // namespace ra
