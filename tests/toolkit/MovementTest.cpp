// The movement modules on a node with a rigid body, driven by the primary pointer and keys.
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "toolkit/MovementForwardModule.h"
#include "toolkit/MovementSettingsModule.h"
#include "toolkit/MovementSwerveForwardModule.h"
#include "toolkit/MovementSwerveModule.h"
#include "ToolkitFixture.h"

namespace ra::test {
namespace {

using MethodType = MovementSwerveForwardModule::MovementType;

// Exercises the movement modules by comparing node positions with distances worked out by hand.
// Tests set a module's fields, feed it pointer or key input, and step frames; because a frame and
// a physics step last equally long, frame counts can be used as step counts. Nodes from runner()
// come back inactive and must be activated once the module is configured.
class MovementTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    engine.time().fixedDeltaTime = kFrame;  // one physics step per frame
  }
  Node& runner(Vector3 at, bool kinematic = true) {
    Node& n = engine.createNode("Runner", nullptr, false);
    n.setPosition(at);
    RigidBody& body = n.addComponent<RigidBody>();
    body.setKinematic(kinematic);
    // Without gravity a change in position or velocity comes from the module under test alone.
    body.setUseGravity(false);
    return n;
  }
};

TEST_F(MovementTest, ForwardModuleStepsByThePhysicsStepOncePerFrame) {
  Node& n = engine.createNode("Mover");
  auto& fwd = n.addComponent<MovementForwardModule>();
  // With doMove still off, the module must leave both its velocity and the node at zero.
  frames(2);
  EXPECT_EQ(fwd.moveVelocity, Vector3::zero());
  EXPECT_EQ(n.position(), Vector3::zero());
  fwd.doMove = true;
  fwd.forwardSpeed = 3;
  frames(10);
  EXPECT_EQ(fwd.moveVelocity, (Vector3{0, 0, 3}));
  // Ten steps at 3 units per second with a 1/60 s step make 0.5 units.
  expectNear(n.position(), {0, 0, 10 * 3 * kFrame});
  fwd.doMove = false;
  frames();
  EXPECT_EQ(fwd.moveVelocity, Vector3::zero());
}

TEST_F(MovementTest, ForwardModuleMovesAKinematicBodyWhenAsked) {
  Node& n = runner({0, 0, 0});
  auto& fwd = n.addComponent<MovementForwardModule>();
  fwd.rigidBodyMovement = true;
  fwd.doMove = true;
  fwd.forwardSpeed = 6;
  n.setActive(true);
  EXPECT_EQ(fwd.rb.get(), n.getComponent<RigidBody>());
  frames(30);
  // Each step covers 6/60 = 0.1 units, so 29 steps give 2.9; the tolerance of two steps accepts
  // 2.7 to 3.1.
  EXPECT_NEAR(n.position().z, 6 * kFrame * 29, 6 * kFrame * 2);  // the move lands over the next step
}

TEST_F(MovementTest, SwerveFollowsOnlyTheHorizontalPointerMovementAndStopsOnRelease) {
  Node& n = engine.createNode("Swerver", nullptr, false);
  auto& sw = n.addComponent<MovementSwerveModule>();
  sw.AllowMovement = true;
  sw.sidewaysSpeed = 0.01f;
  sw.smoothFactor = 50;  // with the 1/60 s step: f = 0.83 of the way per step, then the damped step
  n.setActive(true);
  press({500, 500});
  frames();
  EXPECT_EQ(sw.Delta, Vector3::zero());  // the press sets the last position first
  EXPECT_TRUE(sw.isMoving);
  move({600, 900});
  frames();
  EXPECT_EQ(sw.Delta, (Vector3{100, 400, 0}));
  // 100 pixels sideways times sidewaysSpeed 0.01 gives 1. The 400 pixels upward appear in Delta
  // but must not reach DesiredPos.
  EXPECT_FLOAT_EQ(sw.xMovement, 1);
  EXPECT_EQ(sw.DesiredPos.y, 0);
  EXPECT_EQ(sw.DesiredPos.z, 0);
  frames();  // one physics step toward the frame's target, x = 1
  // Kept as the reference for the rest of the test: neither holding still nor dragging with
  // movement disallowed may shift the node noticeably from here.
  float x = n.position().x;
  EXPECT_GT(x, 0.5f);
  EXPECT_LT(x, 1.0f);
  EXPECT_NEAR(n.position().y, 0, 1e-5f);
  EXPECT_NEAR(n.position().z, 0, 1e-5f);
  frames(30);  // held still: each frame's target is where the node stands
  EXPECT_NEAR(n.position().x, x, 0.05f);
  release({600, 900});
  frames();
  EXPECT_FALSE(sw.isMoving);
  sw.AllowMovement = false;
  // The drag of 300 pixels would move the node 3 units if AllowMovement were ignored.
  press({600, 900});
  frames();
  move({900, 900});
  frames(5);
  EXPECT_FALSE(sw.isMoving);
  EXPECT_NEAR(n.position().x, x, 0.05f);
}

// One row of the table below: the tuning, how far away the target lies along x, and how far a
// single step must get.
struct MethodCase {
  MethodType method;
  float smoothFactor;
  float targetDistance;
  float afterOneStep;
};

TEST_F(MovementTest, MethodsCAndDReachTheTargetAsTuned) {
  // D covers at most smoothFactor per step and lands on a closer target; C blends by the clamped
  // factor, so 1.5 jumps straight onto the target.
  for (MethodCase c : {MethodCase{MethodType::MethD, 0.1f, 0.05f, 0.05f}, MethodCase{MethodType::MethD, 0.1f, 1, 0.1f},
                       MethodCase{MethodType::MethC, 1.5f, 1, 1}, MethodCase{MethodType::MethC, 0.25f, 1, 0.25f}}) {
    // Starting at 5 instead of 0 shows that RelativeDesiredPos is a position and not an offset.
    // For MethC with factor 0.25 the target is 6 and one step ends at 5.25; for MethD with 0.1 and
    // the same target it ends at 5.1.
    Node& n = runner({5, 0, 0});
    auto& m = n.addComponent<MovementSwerveForwardModule>();
    m.MyMovementType = c.method;
    m.smoothFactor = c.smoothFactor;
    n.setActive(true);
    m.isMoving = true;
    m.RelativeDesiredPos = {5 + c.targetDistance, 0, 0};
    // Called directly, with isMoving set by hand, so that exactly one step is measured without any
    // pointer input.
    m.FixedForwardMovement();
    EXPECT_NEAR(n.position().x, 5 + c.afterOneStep, 1e-5f) << "method " << int(c.method);
    n.destroy();
    frames();
  }
}

TEST_F(MovementTest, StillHeldPointerStillAdvancesByTheForwardSpeed) {
  Node& n = runner({0, 0, 0});
  auto& m = n.addComponent<MovementSwerveForwardModule>();
  m.MyMovementType = MethodType::MethD;
  m.forwardSpeed = 0.05f;
  m.smoothFactor = 1;
  n.setActive(true);
  frames();  // m_fwdSpeed is the forward speed from the end of the first frame on
  press({300, 300});
  frames();
  EXPECT_FLOAT_EQ(m.xMovement, 0);
  // The press brings no sideways movement, so the offset consists of the forward speed alone.
  EXPECT_EQ(m.DesiredPos, (Vector3{0, 0, 0.05f}));
  float z = n.position().z;
  frames(4);
  // Four steps of 0.05 make 0.2 units; the tolerance allows for one step more or less.
  EXPECT_NEAR(n.position().z, z + 4 * 0.05f, 0.051f);
  EXPECT_GT(n.position().z, z + 0.1f);
}

TEST_F(MovementTest, MethodAKeepsApplyingTheLastOffsetAfterRelease) {
  Node& n = runner({0, 0, 0});
  auto& m = n.addComponent<MovementSwerveForwardModule>();
  // MyMovementType is left alone here, so this test runs on the module's default method.
  m.forwardSpeed = 0.1f;
  m.sidewaysSpeed = 0.001f;
  n.setActive(true);
  frames();
  press({100, 100});
  frames();
  move({200, 100});
  frames();
  release({200, 100});
  frames();
  ASSERT_TRUE(m.isMoving);
  Vector3 offset = m.DesiredPos;
  // The drag of 100 pixels times sidewaysSpeed 0.001 gives 0.1 per step.
  EXPECT_NEAR(offset.x, 0.1f, 1e-6f);
  Vector3 before = n.position();
  frames(10);
  // No pointer is down any more, yet each of the ten frames adds the same offset again, which
  // makes about 1 unit along x.
  expectNear(n.position(), before + offset * 10, 0.02f);
}

TEST_F(MovementTest, JumpIsAVelocityChangeOnSpaceAndWRaisesTheFlag) {
  // The body is dynamic here, because the test reads the velocity that the jump gives it.
  Node& n = runner({0, 0, 0}, false);
  n.addComponent<BoxCollider>();
  n.getComponent<RigidBody>()->setMass(5);
  auto& m = n.addComponent<MovementSwerveForwardModule>();
  m.JumpForce = {0, 4, 0};
  n.setActive(true);
  input().pushKey("space", true);
  input().pushKey("w", true);
  frames();
  // An impulse of 4 on a mass of 5 would give only 0.8, so a result of 4 proves that mass plays no
  // part.
  EXPECT_NEAR(n.getComponent<RigidBody>()->velocity().y, 4, 1e-4f);  // mass ignored
  EXPECT_TRUE(m.isMovingForward);
  EXPECT_FALSE(m.isMoving);  // jumping is no press
  input().pushKey("w", false);
  frames();
  EXPECT_FALSE(m.isMovingForward);
}

TEST_F(MovementTest, ResetAllPutsTheRunnerAboveTheOriginAndKeepsItMoving) {
  Node& n = runner({3, 0, 7});
  auto& m = n.addComponent<MovementSwerveForwardModule>();
  m.MyMovementType = MethodType::MethD;
  m.smoothFactor = 0.5f;
  n.setActive(true);
  press({10, 10});
  frames(3);
  ASSERT_TRUE(m.isMoving);
  m.ResetAll();
  // ResetAll moves the node at once but clears the target to zero, so node and target are now 100
  // units apart.
  EXPECT_EQ(n.position(), (Vector3{0, 100, 0}));
  EXPECT_TRUE(m.isMoving);
  EXPECT_EQ(m.RelativeDesiredPos, Vector3::zero());
  EXPECT_EQ(m.lastMouseDelta, Vector3::zero());
  release({10, 10});
  frames();
  // MethD covers at most smoothFactor, 0.5, per step, which takes the height from 100 to 99.5.
  EXPECT_NEAR(n.position().y, 99.5f, 1e-4f);  // heading for the origin
}

TEST_F(MovementTest, SettingsPresetIsCopiedOnlyForBasicSwerve) {
  for (auto preset : {MovementSettingsModule::MovementSettings::Default,
                      MovementSettingsModule::MovementSettings::BasicSwerve}) {
    Node& n = engine.createNode("Settings", nullptr, false);
    auto& fw = n.addComponent<MovementSwerveForwardModule>();
    auto& s = n.addComponent<MovementSettingsModule>();
    s.activeMovementSettings = preset;
    s.forwardSpeed = 2;
    s.b_forwardSpeed = 7;
    s.b_m_Boundary = {-5, 5};
    s.b_AutoMove = true;
    s.b_rotationSpeed = 3;
    // Both modules are on the node and all values are set before activation, which is when the
    // preset is applied and msfw is found.
    n.setActive(true);
    EXPECT_EQ(s.msfw.get(), &fw);
    bool basic = preset == MovementSettingsModule::MovementSettings::BasicSwerve;
    EXPECT_EQ(s.forwardSpeed, basic ? 7 : 2);
    // The test never sets m_Boundary or rotationSpeed, so {-2, 2} and 10 are the module's own
    // defaults, which the other preset must leave in place.
    EXPECT_EQ(s.m_Boundary, (basic ? Vector2{-5, 5} : Vector2{-2, 2}));
    EXPECT_EQ(s.AutoMove, basic);
    EXPECT_EQ(s.rotationSpeed, basic ? 3 : 10);
    EXPECT_EQ(fw.forwardSpeed, 1);  // the module keeps its own tuning
  }
}

}  // namespace
}  // namespace ra::test
