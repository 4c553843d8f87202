/*
 * Turns two timed camera moves into one positional offset per frame and adds it to the camera.
 * Shake and Push only store parameters and a start time; shakeOffset and pushOffset work out the
 * offset from those and the current time, so no per-frame countdown exists and a finished move
 * yields zero. PostPipelineStageCallback applies the sum to a virtual camera's state, while
 * onAfterFrame applies it to the node when no VirtualCamera sits beside it.
 */
#include "camera/CameraFeel.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/store/StoreSystem.h"

namespace ra {

CameraFeel* CameraFeel::active(Engine& engine) {
  // A live virtual camera without a CameraFeel gives null here; the search does not go on to the
  // main camera. Callers have to handle null.
  if (const VirtualCameraRig* rig = engine.findSubsystem<VirtualCameraRig>())
    if (VirtualCamera* live = rig->liveCamera()) return live->getComponent<CameraFeel>();
  Camera* cam = Camera::main(engine);
  return cam ? cam->getComponent<CameraFeel>() : nullptr;
}

namespace {
float smooth01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}
}  // namespace

bool CameraFeel::shakeOn() const { return engine().subsystem<StoreSystem>().getInt(kShakeOnKey, 1) != 0; }

void CameraFeel::Shake(float amplitude, float seconds) {
  if (!shakeOn() || amplitude <= 0 || seconds <= 0) return;
  const double now = engine().time().unscaledTime;
  // With no shake yet, the start time of -1e9 makes this negative, so the division by a zero
  // shakeSeconds_ below is never reached.
  const double left = shakeSeconds_ - (now - shakeStart_);
  const float current = left > 0 ? shakeAmplitude_ * float(left / shakeSeconds_) : 0;
  // Strength falls linearly for this test: 0.4 over 1 s counts as 0.2 after half a second, so a
  // new 0.2 is absorbed and a new 0.3 takes over.
  if (current >= amplitude) return;
  shakeAmplitude_ = amplitude;
  shakeSeconds_ = seconds;
  shakeStart_ = now;
}

// Replaces a running push outright; the new one starts again from zero weight.
void CameraFeel::Push(Vector3 target, float fraction, float in, float hold, float out) {
  pushTarget_ = target;
  pushFraction_ = std::clamp(fraction, 0.0f, 1.0f);
  pushIn_ = std::max(in, 0.0f);
  pushHold_ = std::max(hold, 0.0f);
  pushOut_ = std::max(out, 0.0f);
  pushStart_ = engine().time().unscaledTime;
}

Vector3 CameraFeel::shakeOffset(Quaternion orientation, double now) const {
  const float age = float(now - shakeStart_);
  // The age test also covers shakeSeconds_ of 0 before the division below. Reading the switch here
  // stops a running shake as soon as it is turned off.
  if (age < 0 || age >= shakeSeconds_ || !shakeOn()) return {};
  const float fade = 1 - age / shakeSeconds_;
  // Two incommensurate rates per axis: a rattle, not a visible sway.
  const float t = age * 6.2831853f;
  // Dividing by 1.5, the sum of the weights 1 and 0.5, keeps each axis within -1..1. Local z stays
  // 0, so the shake never moves along the view.
  Vector3 local{(std::sin(t * 23.0f) + 0.5f * std::sin(t * 37.3f + 1.1f)) / 1.5f,
                (std::sin(t * 29.0f + 2.3f) + 0.5f * std::sin(t * 41.7f)) / 1.5f, 0};
  // The length never passes the amplitude (each axis reaches at most 1).
  return orientation * (local * (0.70710678f * shakeAmplitude_ * fade * fade));
}

Vector3 CameraFeel::pushOffset(Vector3 cameraPosition, double now) const {
  const float age = float(now - pushStart_);
  if (age < 0 || pushFraction_ <= 0) return {};
  float weight = 0;
  // A phase of zero length fails its own test, so its division never runs. With in 0.2, hold 0.1
  // and out 0.4, ages 0.1 and 0.5 both give weight 0.5.
  if (age < pushIn_) weight = smooth01(age / pushIn_);
  else if (age < pushIn_ + pushHold_) weight = 1;
  else if (age < pushIn_ + pushHold_ + pushOut_) weight = 1 - smooth01((age - pushIn_ - pushHold_) / pushOut_);
  return (pushTarget_ - cameraPosition) * (pushFraction_ * weight);
}

void CameraFeel::onAfterFrame() {
  // A virtual camera's node is posed by its pipeline, where the callback below adds the moves.
  if (getComponent<VirtualCamera>()) return;
  Node& n = node();
  // Something else moved the camera since the last frame: its new place is the base.
  const Vector3 base = wrote_ && n.position() == written_ ? written_ - applied_ : n.position();
  const double now = engine().time().unscaledTime;
  // The push is measured from base, not from the node's present position, or last frame's offset
  // would feed into this one.
  offset_ = shakeOffset(n.rotation(), now) + pushOffset(base, now);
  applied_ = offset_;
  written_ = base + offset_;
  wrote_ = true;
  n.setPosition(written_);
}

void CameraFeel::PostPipelineStageCallback(VirtualCamera&, PipelineStage stage, CameraState& state, float) {
  // The offset is added with +=, so letting more than one stage through would apply it repeatedly
  // in a single pass.
  if (stage != PipelineStage::Noise) return;
  const double now = engine().time().unscaledTime;
  offset_ = shakeOffset(state.rawOrientation, now) + pushOffset(state.finalPosition(), now);
  state.positionCorrection += offset_;
}

}  // namespace ra
