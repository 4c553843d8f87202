/*
 * Steers a runner in two stages that run at different rates. In each frame with the pointer held,
 * takeSwerveStep writes a new target into the module's fields; each physics step,
 * FixedForwardMovement reads those fields and moves by the chosen method. Several physics steps
 * can therefore work toward one target.
 */
#include "toolkit/MovementSwerveForwardModule.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SmoothDamp.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "toolkit/SwerveInput.h"

namespace ra {

void MovementSwerveForwardModule::initializeMovementModule() { rb = getComponent<RigidBody>(); }

void MovementSwerveForwardModule::Move() { takeSwerveStep(*this, m_fwdSpeed); }

void MovementSwerveForwardModule::Jump() {
  if (RigidBody* body = rb.get()) body->addForce(JumpForce, ForceMode::VelocityChange);
}

void MovementSwerveForwardModule::onFrame() {
  const Input& in = engine().subsystem<InputSystem>().input();
  // Taken before Move, so a new press starts from a zero difference. Otherwise a touch landing 400
  // pixels from the last position would swerve by 400 * 0.15 = 60 units at once.
  if (in.pointerDown()) lastMouseDelta = mousePosition(engine());
  if (in.pointerHeld()) Move();
  if (in.keyDown("space")) Jump();
  isMovingForward = in.key("w");
  // Move above used the previous frame's value: 0 only before the first frame has ended.
  m_fwdSpeed = forwardSpeed;
}

void MovementSwerveForwardModule::onAfterFrame() { lastMouseDelta = mousePosition(engine()); }

void MovementSwerveForwardModule::onPhysicsStep() { FixedForwardMovement(); }

void MovementSwerveForwardModule::FixedForwardMovement() {
  if (!isMoving) return;
  float dt = time().fixedDeltaTime;
  Vector3 pos = node().position();
  RigidBody* body = rb.get();
  switch (MyMovementType) {
    case MovementType::MethA:
      if (body) body->movePosition(pos + DesiredPos);
      break;
    case MovementType::MethB:
      // The offset itself read as a world point, as the runner levels were tuned with.
      if (body && Vector3::distance(pos, DesiredPos) > 0.1f)
        node().setPosition(
            smoothDamp(body->position(), RelativeDesiredPos, zeroVector, SmoothDampSpeed * dt, kNoMaxSpeed, dt));
      break;
    case MovementType::MethC:
      // A factor of 0.1 covers a tenth of the remaining distance per step: from 10 units away, 9
      // remain, then 8.1.
      node().setPosition(pos + (RelativeDesiredPos - pos) * std::clamp(smoothFactor, 0.0f, 1.0f));
      break;
    case MovementType::MethD:
      node().setPosition(Vector3::moveTowards(pos, RelativeDesiredPos, smoothFactor));
      break;
  }
}

void MovementSwerveForwardModule::ResetAll() {
  if (RigidBody* body = rb.get()) body->setVelocity(Vector3::zero());
  // zeroVector holds the damper's velocity; clearing it keeps old speed out of the next damped
  // step.
  Delta = lastMouseDelta = DesiredPos = transformPos = RelativeDesiredPos = zeroVector = Vector3::zero();
  node().setPosition({0, 100, 0});
}

}  // namespace ra
