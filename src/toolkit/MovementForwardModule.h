// Constant forward motion along world +z, through the node's rigid body (a kinematic move) or its
// transform. The step is forwardSpeed times the physics step length, applied once per frame, so
// the distance per second grows with the frame rate (kept: runner levels are tuned to it).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class RigidBody;

class MovementForwardModule : public Component {
 public:
  bool rigidBodyMovement = false;
  Ref<RigidBody> rb;
  bool doMove = false;
  /// World units per second of physics step time.
  float forwardSpeed = 0.15f;
  /// (0, 0, forwardSpeed) while moving, zero otherwise.
  Vector3 moveVelocity;

  void initializeMovementModule();

  void onCreate() override { initializeMovementModule(); }
  void onFrame() override;
};

}  // namespace ra
