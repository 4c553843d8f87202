// Feedbacks that slow the game through the live GameSpeed: a hit-stop of a few frames on a heavy
// blow and a stretch of slow motion. Slowed time is game time, so whatever counts scaled seconds
// (waits, physics, the off-screen rule) slows with it, and runs stay a function of their inputs.
#pragma once
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class PlayerFeedback_HitStop : public PlayerFeedback {
 public:
  /// Frames held at TimeScale.
  int Frames = 4;
  float TimeScale = 0.05f;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

class PlayerFeedback_SlowMotion : public PlayerFeedback {
 public:
  /// Unscaled seconds held at TimeScale.
  float Seconds = 1;
  float TimeScale = 0.3f;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

}  // namespace ra
