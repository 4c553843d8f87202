/*
 * Builds one camera pose per update by passing state_ through body, aim and noise, with the
 * extensions called after each stage and once more to finalize. The pass starts from the node's
 * own pose and writes the raw pose back to it. Damping works from the previous raw position, which
 * enabling or disabling forgets, so the next update snaps.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/VirtualCameraExtension.h"
#include "platform/camera/VirtualCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace ra {

namespace {
// ln(100): after `damping` seconds, 99% of a step change has been covered.
constexpr float kDampLog = 4.60517f;

// Fraction of the remaining distance to cover in this step. The exponential makes the result
// independent of frame rate: with damping 1, a 0.5 s step covers 0.9, and two of them leave 0.1 *
// 0.1 = 0.01, the same as a single 1 s step.
float dampFraction(float damping, float deltaTime) {
  if (damping <= 0 || deltaTime < 0) return 1;
  return 1 - std::exp(-kDampLog * deltaTime / damping);
}
}  // namespace

Quaternion FollowOffsetBody::frame(Quaternion targetRotation) const {
  switch (bindingMode) {
    case FollowBinding::LockToTarget:
      return targetRotation;
    case FollowBinding::WorldSpace:
      return Quaternion::identity();
    case FollowBinding::LockToTargetWithWorldUp:
      break;
  }
  Vector3 f = targetRotation * Vector3::forward();
  f.y = 0;
  // Looking straight up or down has no yaw; keep the world frame rather than spin.
  if (f.sqrLength() < 1e-8f) return Quaternion::identity();
  return Quaternion::lookRotation(f, Vector3::up());
}

void VirtualCamera::onEnable() {
  hasPrevious_ = false;
  engine().subsystem<VirtualCameraRig>().cameraEnabled(*this);
}

void VirtualCamera::onDisable() {
  hasPrevious_ = false;
  engine().subsystem<VirtualCameraRig>().cameraDisabled(*this);
}

void VirtualCamera::updateCameraState(float deltaTime) {
  if (!hasPrevious_) deltaTime = -1;
  // Starts afresh because noise adds to positionCorrection, which would otherwise pile up between
  // updates.
  state_ = CameraState{};
  state_.rawPosition = node().position();
  state_.rawOrientation = node().rotation();
  state_.fieldOfView = fieldOfView;
  std::vector<VirtualCameraExtension*> ext;
  for (VirtualCameraExtension* e : node().getComponents<VirtualCameraExtension>())
    if (e->isActiveAndEnabled()) ext.push_back(e);

  runBody(deltaTime);
  runExtensions(ext, PipelineStage::Body, deltaTime);
  runAim();
  runExtensions(ext, PipelineStage::Aim, deltaTime);
  runNoise();
  runExtensions(ext, PipelineStage::Noise, deltaTime);
  runExtensions(ext, PipelineStage::Finalize, deltaTime);

  // Taken after the extensions, so the next damping step continues from wherever they left the
  // camera.
  previousPosition_ = state_.rawPosition;
  hasPrevious_ = true;
  // Corrections stay out of the node's pose; the next update reads that pose back, so shake would
  // accumulate.
  node().setPositionAndRotation(state_.rawPosition, state_.rawOrientation);
}

void VirtualCamera::runBody(float deltaTime) {
  Node* target = Follow.get();
  if (!target) return;
  Quaternion frame = body.frame(target->rotation());
  Vector3 desired = target->position() + frame * body.followOffset;
  if (!hasPrevious_ || deltaTime < 0) {
    state_.rawPosition = desired;
    return;
  }
  // Damp each axis of the binding frame separately so a designer can keep depth rigid while
  // letting height lag, for example.
  Vector3 delta = frame.inverse() * (desired - previousPosition_);
  // With damping {1, 1, 0} and a 0.5 s step, a gap of 2 closes by 1.8 on x and y and fully on z.
  delta = {delta.x * dampFraction(body.damping.x, deltaTime),
           delta.y * dampFraction(body.damping.y, deltaTime),
           delta.z * dampFraction(body.damping.z, deltaTime)};
  state_.rawPosition = previousPosition_ + frame * delta;
}

void VirtualCamera::runAim() {
  Node* target = LookAt.get();
  if (!target || !aim.enabled) return;
  Vector3 dir = target->position() + aim.trackedObjectOffset - state_.rawPosition;
  // A target at the camera's own position gives no direction, so the orientation is left as it
  // was.
  if (dir.sqrLength() > 1e-10f) state_.rawOrientation = Quaternion::lookRotation(dir, Vector3::up());
}

void VirtualCamera::runNoise() {
  if (noise.amplitude == Vector3::zero()) return;
  // Incommensurate rates per axis so the shake never settles into a visible loop.
  float t = float(time().time) * noise.frequency * 6.2831853f;
  // Each sum peaks at no more than 1 + 0.5, so dividing by 1.5 keeps the offset within the
  // amplitude.
  Vector3 local{noise.amplitude.x * (std::sin(t) + 0.5f * std::sin(t * 2.31f)) / 1.5f,
                noise.amplitude.y * (std::sin(t * 1.13f + 1.7f) + 0.5f * std::sin(t * 2.71f)) / 1.5f,
                noise.amplitude.z * (std::sin(t * 0.87f + 3.1f) + 0.5f * std::sin(t * 1.93f)) / 1.5f};
  state_.positionCorrection += state_.rawOrientation * local;
}

void VirtualCamera::runExtensions(const std::vector<VirtualCameraExtension*>& ext, PipelineStage stage,
                                  float deltaTime) {
  for (VirtualCameraExtension* e : ext) e->PostPipelineStageCallback(*this, stage, state_, deltaTime);
}

}  // namespace ra
