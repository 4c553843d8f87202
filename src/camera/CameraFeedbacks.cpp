/*
 * Passes a played feedback's settings on to the active camera feel; without one, or when the
 * feedback is inactive, the play does nothing.
 */
#include "camera/CameraFeedbacks.h"

#include <algorithm>

#include "camera/CameraFeel.h"
#include "platform/core/Engine.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace ra {

namespace {
// Prefers the owner's engine and falls back to the current one for a feedback without an owner.
CameraFeel* liveFeel(const PlayerFeedback& f) {
  if (Engine* e = f.owner() ? &f.owner()->engine() : Engine::current()) return CameraFeel::active(*e);
  return nullptr;
}
}  // namespace

void PlayerFeedback_CameraShake::CustomPlayFeedback(Vector3, float feedbacksIntensity) {
  CameraFeel* feel = liveFeel(*this);
  if (!feel || !Active || feedbacksIntensity < MinIntensity) return;
  // With amplitude 0.12 and cap 0.3, intensity 2 shakes by 0.24, while 3 would give 0.36 and is
  // held at 0.3.
  feel->Shake(std::min(Amplitude * feedbacksIntensity, MaxAmplitude), Duration);
}

void PlayerFeedback_CameraPush::CustomPlayFeedback(Vector3 position, float) {
  if (CameraFeel* feel = liveFeel(*this); feel && Active) feel->Push(position, Fraction, PushIn, Hold, PushOut);
}

}  // namespace ra
