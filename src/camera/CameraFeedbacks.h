// Feedbacks that move the level camera through its CameraFeel: a shake scaled by the play's
// intensity (the strength of the impact that played it) and a push toward the play position.
#pragma once
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class PlayerFeedback_CameraShake : public PlayerFeedback {
 public:
  /// World units of shake at intensity 1.
  float Amplitude = 0.12f;
  /// The shake never exceeds this, however hard the impact.
  float MaxAmplitude = 0.3f;
  /// Plays below this intensity shake nothing (a scrape is no impact).
  float MinIntensity = 0.2f;
  float Duration = 0.3f;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

class PlayerFeedback_CameraPush : public PlayerFeedback {
 public:
  /// Share of the way from the camera to the play position.
  float Fraction = 0.3f;
  float PushIn = 0.35f;
  float Hold = 0.7f;
  float PushOut = 0.8f;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

}  // namespace ra
