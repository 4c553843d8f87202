/*
 * Turns a held pointer into sideways motion: frames compute a target with a forward part of 0, and
 * physics steps move the node toward it. isMoving links the two, so letting go ends the approach
 * even short of the target.
 */
#include "toolkit/MovementSwerveModule.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SmoothDamp.h"
#include "platform/input/InputSystem.h"
#include "toolkit/SwerveInput.h"

namespace ra {

void MovementSwerveModule::Move(bool DualMovement) {
  if (!DualMovement) {
    isMoving = false;
    return;
  }
  takeSwerveStep(*this, 0);
}

void MovementSwerveModule::onFrame() {
  const Input& in = engine().subsystem<InputSystem>().input();
  // Set at the press before Move runs, so the first held frame moves by nothing.
  if (in.pointerDown()) lastMouseDelta = mousePosition(engine());
  if (!AllowMovement) return;
  if (in.pointerHeld())
    Move(true);
  else
    isMoving = false;
}

void MovementSwerveModule::onAfterFrame() { lastMouseDelta = mousePosition(engine()); }

void MovementSwerveModule::onPhysicsStep() {
  if (AllowMovement && isMoving) FixedForwardMovement();
}

void MovementSwerveModule::FixedForwardMovement() {
  float dt = time().fixedDeltaTime;
  Vector3 pos = node().position();
  // With smoothFactor 0.1 and a 0.02 second step the blend is 0.002, so NewPos lies 0.2% of the
  // way to the target.
  NewPos = pos + (RelativeDesiredPos - pos) * std::clamp(smoothFactor * dt, 0.0f, 1.0f);
  node().setPosition(smoothDamp(pos, NewPos, zeroVector, 0.01f, kNoMaxSpeed, dt));
}

}  // namespace ra
