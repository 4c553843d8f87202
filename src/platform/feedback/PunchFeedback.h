// Punch (shake) of a target's local scale or position, in both generations: the coin counter's
// shake. A new play while a punch still runs restarts from the value before the punch, so quick
// repeated plays never make the target creep away from its rest scale or position.
#pragma once
#include "platform/core/Ref.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"
#include "platform/tween/Tween.h"

namespace ra {

class Node;

enum class PunchProperty { Scale, Position };

struct PunchSettings {
  /// The node punched (the feedback's node when missing).
  Ref<Node> Target;
  PunchProperty Property = PunchProperty::Scale;
  /// Largest displacement (local scale or local position units), times the play intensity.
  Vector3 Punch{0.2f, 0.2f, 0.2f};
  /// Seconds, on the feedback's clock.
  float Duration = 0.2f;
  /// Oscillations per second.
  int Vibrato = 10;
  /// 0..1: how far it swings back past the rest value.
  float Elasticity = 1;
};

/// The running punch of one feedback and the rest value it started from.
class PunchRunner {
 public:
  void play(const PunchSettings& s, Node& fallbackTarget, bool unscaled, float intensity);
  /// Ends a running punch and puts the target back at its rest value.
  void stop();
  bool running() const { return tween_.isActive(); }

 private:
  TweenHandle tween_;
  Ref<Node> target_;
  PunchProperty property_ = PunchProperty::Scale;
  Vector3 rest_;
};

class PunchFeedback : public PlayerFeedback, public PunchSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  void CustomStopFeedback(Vector3 position, float feedbacksIntensity) override;
  float FeedbackDuration() const override { return Duration; }
  void setFeedbackDuration(float seconds) override { Duration = seconds; }

 private:
  PunchRunner runner_;
};

class PunchFeedbackComponent : public LegacyFeedback, public PunchSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  void CustomStopFeedback(Vector3 position, float feedbacksIntensity) override;
  float FeedbackDuration() const override { return Duration; }
  void setFeedbackDuration(float seconds) override { Duration = seconds; }
  void onDisable() override { runner_.stop(); }

 private:
  PunchRunner runner_;
};

}  // namespace ra
