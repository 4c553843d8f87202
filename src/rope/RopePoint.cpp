/*
 * Finds the node's follower, body, rope body and capsule at creation, then switches them together
 * between following a target and being pulled by the rope. ChangeState works on the references
 * found in onCreate, so a call before creation changes only myState and whatever was already
 * assigned. Forces go straight to the body, whichever state is set.
 */
#include "rope/RopePoint.h"

#include "platform/core/Node.h"

namespace ra {

void RopePoint::onCreate() {
  smoothFollower = getComponent<Tesk_SmoothFollower>();
  rb = getComponent<RigidBody>();
  ParticleRb = getComponent<RopeRigidBody>();
  CapsuleCol = getComponent<CapsuleCollider>();
}

void RopePoint::ChangeState(RopePointStates state) {
  myState = state;
  // Each switch is optional on the node; the ones present are all set on every call.
  switch (state) {
    case RopePointStates::ExtendingRope:
      if (CapsuleCol) CapsuleCol->setTrigger(true);
      if (rb) rb->setKinematic(true);
      if (ParticleRb) ParticleRb->kinematicForParticles = true;
      if (smoothFollower) smoothFollower->CanFollow = true;
      break;
    case RopePointStates::GettingPulledByRope:
      // Following stops before the body turns dynamic, so the follower is already off when physics
      // takes over the motion.
      if (smoothFollower) smoothFollower->CanFollow = false;
      if (rb) rb->setKinematic(false);
      if (ParticleRb) ParticleRb->kinematicForParticles = false;
      if (CapsuleCol) CapsuleCol->setTrigger(false);
      break;
  }
}

void RopePoint::ApplyForce(Vector3 forceAmt) {
  if (rb) rb->addForce(forceAmt, ForceMode::VelocityChange);
}

}  // namespace ra
