// A body at a rope's end that either follows a target node (kinematic, a trigger, immovable by the
// rope) or is pulled by the rope (dynamic and solid). Only ChangeState switches it.
#pragma once
#include "followers/Tesk_SmoothFollower.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ropesim/RopeRigidBody.h"

namespace ra {

class RopePoint : public Component {
 public:
  enum class RopePointStates { ExtendingRope = 0, GettingPulledByRope = 1 };

  Ref<Tesk_SmoothFollower> smoothFollower;
  Ref<RigidBody> rb;
  Ref<RopeRigidBody> ParticleRb;
  Ref<CapsuleCollider> CapsuleCol;
  /// The state last set; nothing switches until ChangeState is called.
  RopePointStates myState = RopePointStates::ExtendingRope;

  void ChangeState(RopePointStates state);
  /// Adds forceAmt to the body as an instant velocity change (independent of mass).
  void ApplyForce(Vector3 forceAmt);

  void onCreate() override;
};

}  // namespace ra
