// One short device vibration per play, in both generations; none while the settings' vibration
// switch is off.
#pragma once
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class VibrationFeedback : public PlayerFeedback {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

class VibrationFeedbackComponent : public LegacyFeedback {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

}  // namespace ra
