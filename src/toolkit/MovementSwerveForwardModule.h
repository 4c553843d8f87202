// Swerve plus forward motion for a runner on a rigid body: a held pointer sets a target beside and
// ahead of the node every frame, and each physics step reaches for it by one of four methods.
// Space jumps, W raises a status flag, ResetAll puts the runner back above the origin.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class RigidBody;

class MovementSwerveForwardModule : public Component {
 public:
  enum class MovementType {
    MethA = 0,  ///< kinematic move by the last offset in every step (keeps going after release)
    MethB = 1,  ///< critically damped step toward the target
    MethC = 2,  ///< blend toward the target by smoothFactor
    MethD = 3,  ///< straight toward the target by at most smoothFactor
  };

  Ref<RigidBody> rb;
  MovementType MyMovementType = MovementType::MethA;
  Vector3 Delta;
  Vector3 lastMouseDelta;
  /// The frame's offset (xMovement, 0, m_fwdSpeed).
  Vector3 DesiredPos;
  Vector3 transformPos;
  /// transformPos + DesiredPos.
  Vector3 RelativeDesiredPos;
  Vector3 zeroVector;
  float xMovement = 0;
  /// Set by the first press; nothing clears it.
  bool isMoving = false;
  /// True while W is held, for other components to read.
  bool isMovingForward = false;
  float forwardSpeed = 1;
  /// World units per pixel.
  float sidewaysSpeed = 0.15f;
  float smoothFactor = 0.1f;
  float SmoothDampSpeed = 0.1f;
  /// Velocity change of a jump (mass ignored).
  Vector3 JumpForce;
  /// The forward part in use; copied from forwardSpeed at the end of each frame's input.
  float m_fwdSpeed = 0;

  void initializeMovementModule();
  void Move();
  void Jump();
  void FixedForwardMovement();
  /// Stops the body, clears the working vectors and places the node at (0, 100, 0).
  void ResetAll();

  void onCreate() override { initializeMovementModule(); }
  void onFrame() override;
  void onAfterFrame() override;
  void onPhysicsStep() override;
};

}  // namespace ra
