/*
 * Moves a node toward a stored target point that onFrame refreshes before it looks at Mode, since
 * the physics-step and after-frame hooks only read that point and its flag.
 */
#include "followers/Tesk_SmoothFollower.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SmoothDamp.h"

namespace ra {

void Tesk_SmoothFollower::CalculateConstraitns() {
  Node* target = FollowObj.get();
  hasTarget_ = target != nullptr;
  if (!target) return;
  toFollowPos = target->position() + FollowOffset;
  if (FreezeX) toFollowPos.x = 0;
  if (FreezeY) toFollowPos.y = 0;
  if (FreezeZ) toFollowPos.z = 0;
}

void Tesk_SmoothFollower::onFrame() {
  CalculateConstraitns();
  if (!hasTarget_ || !CanFollow || Mode != UpdateMode::Update) return;
  const float dt = time().deltaTime;
  node().setPosition(smoothDamp(node().position(), toFollowPos, zeroVector, SmoothDelayDamp * dt, kNoMaxSpeed, dt));
}

void Tesk_SmoothFollower::onPhysicsStep() {
  if (!hasTarget_ || !CanFollow || Mode != UpdateMode::FixedUpdate) return;
  Vector3 p = node().position();
  // Each step closes 99% of the gap whatever the step's length: 10 units away becomes 0.1.
  node().setPosition(p + (toFollowPos - p) * 0.99f);
}

void Tesk_SmoothFollower::onAfterFrame() {
  if (!hasTarget_ || !CanFollow || Mode != UpdateMode::LateUpdate) return;
  // The factor reaches 1 from about 0.0001 s of smoothed frame time, so at ordinary frame rates
  // the node lands on the point at once.
  const float t = std::clamp(time().smoothDeltaTime * 9999.0f, 0.0f, 1.0f);
  Vector3 p = node().position();
  node().setPosition(p + (toFollowPos - p) * t);
}

}  // namespace ra
