// Feedbacks that send a command to a designer tween when their player plays: the mode-driven ones
// (any of the nine commands) and the restart ones in both generations.
#pragma once
#include "platform/core/Ref.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class DesignerTween;
class TweenAnimation;
class TweenPath;

/// The nine commands of a designer tween, by number.
enum class TweenCommandModes {
  DOPlay = 0,
  DOPlayBackwards = 1,
  DOPlayForward = 2,
  DOPause = 3,
  DOTogglePause = 4,
  DORewind = 5,
  DORestart = 6,
  DOComplete = 7,
  DOKill = 8,
};

/// Sends command mode to target; a value outside the nine does nothing.
void sendTweenCommand(DesignerTween& target, TweenCommandModes mode);

class TweenAnimationFeedback : public LegacyFeedback {
 public:
  using Modes = TweenCommandModes;
  Ref<TweenAnimation> TargetTweenAnimation;
  Modes Mode = Modes::DOPlay;

  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  /// The ordinary stop, then a pause of the target (it can be resumed).
  void CustomStopFeedback(Vector3 position, float feedbacksIntensity) override;
};

class TweenPathFeedback : public LegacyFeedback {
 public:
  using Modes = TweenCommandModes;
  Ref<TweenPath> TargetTweenPath;
  Modes Mode = Modes::DOPlay;

  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

class TeskFeedbackTweenAnim : public LegacyFeedback {
 public:
  Ref<TweenAnimation> TweenObj;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

class PlayerFeedback_TeskTweenAnim : public PlayerFeedback {
 public:
  Ref<TweenAnimation> TweenObj;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

}  // namespace ra
