// Virtual cameras: each describes where the real camera should be. The rig lets the live one (the
// highest priority) drive the main camera once per frame, after every after-frame call. A virtual
// camera builds a CameraState through a fixed pipeline: body (position from the follow target and
// its offset), aim (turn toward the look-at target), noise (shake), finalize. Extensions on the
// same node get a call after each stage and may rewrite the state in place.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"

namespace ra {

class Node;
class VirtualCameraExtension;

/// Stages of a virtual camera's pipeline, in the order they run.
enum class PipelineStage { Body, Aim, Noise, Finalize };

/// The camera pose being built. The camera ends at rawPosition + positionCorrection (world units)
/// looking along rawOrientation * orientationCorrection.
struct CameraState {
  Vector3 rawPosition;
  Quaternion rawOrientation;
  Vector3 positionCorrection;
  Quaternion orientationCorrection;
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  Vector3 finalPosition() const { return rawPosition + positionCorrection; }
  Quaternion finalOrientation() const { return (rawOrientation * orientationCorrection).normalized(); }
};

/// The frame the follow offset and the damping are measured in.
enum class FollowBinding {
  /// The target's yaw only: the camera swings round behind the target but never rolls or pitches.
  LockToTargetWithWorldUp,
  /// The target's full rotation.
  LockToTarget,
  /// World axes: the offset ignores the target's rotation.
  WorldSpace,
};

/// The follow-offset body: keeps the camera at followOffset from the follow target.
struct FollowOffsetBody {
  FollowBinding bindingMode = FollowBinding::LockToTargetWithWorldUp;
  /// Offset from the target in the binding frame (world units); behind the target is negative z.
  Vector3 followOffset{0, 0, -10};
  /// Seconds to cover 99% of a jump along each binding axis; 0 follows rigidly.
  Vector3 damping{1, 1, 1};

  /// Rotation of the binding frame for a target with rotation targetRotation.
  Quaternion frame(Quaternion targetRotation) const;
};

/// Optional aim: turn toward the look-at target (no damping).
struct AimSettings {
  bool enabled = true;
  /// Added to the look-at target's position, in world units.
  Vector3 trackedObjectOffset;
};

/// Optional shake as a sum of sines, added to the position correction.
struct NoiseSettings {
  /// World units on each axis of the camera's frame; zero means no noise.
  Vector3 amplitude;
  /// Cycles per second.
  float frequency = 1;
};

class VirtualCamera : public Component {
 public:
  /// The live camera is the enabled one with the highest priority; ties go to the latest enabled.
  int Priority = 10;
  /// Node the body follows; without one the camera stays at this node's pose.
  Ref<Node> Follow;
  /// Node the aim turns toward; without one the camera keeps this node's rotation.
  Ref<Node> LookAt;
  /// Vertical field of view in degrees given to the main camera.
  float fieldOfView = 60;
  FollowOffsetBody body;
  AimSettings aim;
  NoiseSettings noise;

  /// The follow-offset body (never null; kept so callers can hold on to it).
  FollowOffsetBody* followOffsetBody() { return &body; }
  /// The state of the last update.
  const CameraState& state() const { return state_; }

  /// Runs the pipeline for a step of deltaTime seconds; a negative deltaTime snaps (no damping),
  /// as on the first update after the camera goes live. The result is also this node's pose.
  void updateCameraState(float deltaTime);

  void onEnable() override;
  void onDisable() override;

 private:
  void runBody(float deltaTime);
  void runAim();
  void runNoise();
  void runExtensions(const std::vector<VirtualCameraExtension*>& ext, PipelineStage stage, float deltaTime);

  CameraState state_;
  bool hasPrevious_ = false;
  Vector3 previousPosition_;
};

}  // namespace ra
