#include "camera/CameraFeedbacks.h"

#include <algorithm>

#include "camera/CameraFeel.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace ra {

namespace {
CameraFeel* liveFeel(const PlayerFeedback& f) {
  return f.owner() ? CameraFeel::feel.get(f.owner()->engine()) : CameraFeel::feel.get();
}
}  // namespace

void PlayerFeedback_CameraShake::CustomPlayFeedback(Vector3, float feedbacksIntensity) {
  CameraFeel* feel = liveFeel(*this);
  if (!feel || !Active || feedbacksIntensity < MinIntensity) return;
  feel->Shake(std::min(Amplitude * feedbacksIntensity, MaxAmplitude), Duration);
}

void PlayerFeedback_CameraPush::CustomPlayFeedback(Vector3 position, float) {
  if (CameraFeel* feel = liveFeel(*this); feel && Active) feel->Push(position, Fraction, PushIn, Hold, PushOut);
}

}  // namespace ra
