// Sideways swerve only: while the primary pointer is held, its horizontal movement sets a target
// beside the node, which each physics step approaches twice smoothed (a blend, then a short
// critically damped step).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace ra {

class MovementSwerveModule : public Component {
 public:
  Vector3 Delta;
  /// The pointer position at the press and at the end of every frame.
  Vector3 lastMouseDelta;
  Vector3 DesiredPos;
  Vector3 transformPos;
  Vector3 RelativeDesiredPos;
  Vector3 NewPos;
  /// Velocity state of the damped step.
  Vector3 zeroVector;
  float xMovement = 0;
  bool isMoving = false;
  /// While false the module neither moves nor reacts to the pointer.
  bool AllowMovement = false;
  /// World units per pixel of pointer movement.
  float sidewaysSpeed = 4.8f;
  /// Blend rate per second.
  float smoothFactor = 0.1f;

  /// False clears isMoving; true computes the frame's target.
  void Move(bool DualMovement);
  void FixedForwardMovement();

  void onFrame() override;
  void onAfterFrame() override;
  void onPhysicsStep() override;
};

}  // namespace ra
