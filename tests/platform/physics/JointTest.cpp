/*
 * Each test hangs a joint on a box, steps the world long enough for it to settle, then reads the
 * node's pose instead of the joint's own state. A joint with no connectedBody is held by the
 * world, while the others are tied to a kinematic parent that stays put.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Joint.h"

namespace ra::test {

using JointTest = PhysicsTest;

TEST_F(JointTest, HingeLimitsAndWorldAnchor) {
  Node& arm = box("Arm", {1, 0, 0}, 1, {2, 0.2f, 0.2f});
  auto& hinge = arm.addComponent<HingeJoint>();
  // With the arm centred at x = 1, this anchor puts the pivot at the world origin.
  hinge.anchor = {-1, 0, 0};
  hinge.axis = {0, 0, 1};
  hinge.setLimits(true, -30, 30);
  step(100);
  // Hangs from the world at the origin, stopped at the lower limit.
  Vector3 tipDir = arm.right();
  float angle = std::atan2(tipDir.y, tipDir.x) * kRad2Deg;
  EXPECT_NEAR(angle, -30, 3);
  EXPECT_NEAR(arm.transformPoint({-1, 0, 0}).length(), 0, 0.02f);
}

TEST_F(JointTest, ConeTwistHoldsAnchorAndFixedHoldsPose) {
  Node& parent = box("Parent", {0, 0, 0});
  parent.getComponent<RigidBody>()->setKinematic(true);
  Node& child = box("Child", {0, -1.2f, 0});
  auto& cone = child.addComponent<ConeTwistJoint>();
  cone.connectedBody = parent.getComponent<RigidBody>();
  cone.anchor = {0, 0.6f, 0};
  cone.axis = {0, 1, 0};
  cone.swingAxis = {1, 0, 0};
  child.getComponent<RigidBody>()->setVelocity({3, 0, 0});
  Node& glued = box("Glued", {2, 0, 0});
  auto& fixed = glued.addComponent<FixedJoint>();
  fixed.connectedBody = parent.getComponent<RigidBody>();
  step(60);
  // The anchor starts at -1.2 + 0.6 = -0.6 and must stay there despite the sideways velocity.
  EXPECT_LT(Vector3::distance(child.transformPoint({0, 0.6f, 0}), {0, -0.6f, 0}), 0.03f);
  EXPECT_LT(Vector3::angle(child.up(), Vector3::up()), 47.0f);
  EXPECT_LT(Vector3::distance(glued.position(), {2, 0, 0}), 0.03f);
}

TEST_F(JointTest, JointWithoutBodyIsReported) {
  LogCapture log;
  Node& n = engine.createNode("Loose");
  n.addComponent<FixedJoint>();
  step(2);
  // Two steps yield one message, so the report isn't repeated each step.
  EXPECT_EQ(log.count("Joint on \"Loose\": field \"connectedBody\" the joint's node has no RigidBody"), 1);
}

TEST_F(JointTest, DriveTurnsTowardTarget) {
  Node& n = box("Limb", {0, 0, 0});
  auto* rb = n.getComponent<RigidBody>();
  rb->setUseGravity(false);
  auto& j = n.addComponent<ConeTwistJoint>();
  // Limits of 90 degrees leave the 40 degree target within reach.
  j.setLimits(90, 90, 90);
  j.drive.enabled = true;
  j.drive.targetRotation = Quaternion::euler(0, 0, 40);
  j.drive.spring = 30;
  j.drive.damper = 3;
  step(200);
  EXPECT_NEAR(Quaternion::angle(n.rotation(), Quaternion::euler(0, 0, 40)), 0, 3);
}

}  // namespace ra::test
