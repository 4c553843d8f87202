/*
 * Each frame either zeroes the published velocity or advances the node by one step, through the
 * rigid body found at creation when rigidBodyMovement is set, otherwise directly through its
 * transform.
 */
#include "toolkit/MovementForwardModule.h"

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"

namespace ra {

void MovementForwardModule::initializeMovementModule() { rb = getComponent<RigidBody>(); }

void MovementForwardModule::onFrame() {
  if (!doMove) {
    moveVelocity = Vector3::zero();
    return;
  }
  moveVelocity = {0, 0, forwardSpeed};
  Vector3 step = moveVelocity * time().fixedDeltaTime;
  if (!rigidBodyMovement) {
    node().setPosition(node().position() + step);
  } else if (RigidBody* body = rb.get()) {
    body->movePosition(body->position() + step);
  }
}

}  // namespace ra
