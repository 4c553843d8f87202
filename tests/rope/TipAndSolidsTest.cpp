// The arm's tip against solid geometry, empty and holding: a finger dragged from above a platform
// to below it leaves the tip on top, a held object stops at a platform or a wall with the tip
// still on it, within the arm's reach. And a quick grab: a press on an enemy catches it however
// soon the finger moves on; a tap drops it where it is.
#include <gtest/gtest.h>

#include <string>

#include "ArmFixture.h"
#include "enemies/EnemyBrain.h"
#include "rope/SolidSweep.h"
#include "support/ExpectNear.h"

namespace ra::test {
namespace {

constexpr float kTip = Player_DragPointHandler::kTipHalfSize;

class TipAndSolidsTest : public ArmTest {
 protected:
  /// A platform 3 wide centred at (2, 1): its top at 1 + thickness / 2.
  Collider& platform(float thickness, bool kinematic) {
    Node& n = obstacle({2, 1, 0}, {3, thickness, 3}, 13);
    if (kinematic) {
      auto& rb = n.addComponent<RigidBody>();
      rb.setUseGravity(false);
      rb.setKinematic(true);
    }
    return *n.getComponent<Collider>();
  }
  /// Moves the finger and runs frames, checking the tip after each against the solid.
  void dragTo(Vector3 finger, int count, const Bounds& solid, float dt = kStep) {
    moveTo(finger);
    for (int i = 0; i < count; ++i) {
      frame(dt);
      ASSERT_LE(overlapDepth(solid, dragPoint->position(), Vector3::one() * kTip), 1e-4f)
          << "tip inside the solid after a frame toward " << finger.x << ", " << finger.y;
    }
  }
  Vector3 tip() const { return dragPoint->position(); }
};

struct PlatformCase {
  const char* name;
  float thickness;
  bool kinematic;
  float launchSpeed;
  float dt;
};

std::string nameOf(const PlatformCase& c) { return c.name; }

class EmptyTipOverAPlatform : public TipAndSolidsTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(EmptyTipOverAPlatform, StaysOnTopWhenTheFingerGoesBelow) {
  const PlatformCase& c = GetParam();
  buildAndRun();
  dph->launchSpeed = c.launchSpeed;
  const Bounds solid = platform(c.thickness, c.kinematic).bounds();
  const float top = solid.max().y;
  press({0, 3, 0});
  ASSERT_NO_FATAL_FAILURE(dragTo({0, 3, 0}, 30, solid, c.dt));
  ASSERT_NO_FATAL_FAILURE(dragTo({2, 3, 0}, 30, solid, c.dt));
  expectNear(tip(), {2, 3, 0}, 0.01f);
  // Straight down through it, then down and across under it: the tip stays on top.
  ASSERT_NO_FATAL_FAILURE(dragTo({2, -1, 0}, 30, solid, c.dt));
  expectNear(tip(), {2, top + kTip, 0}, 1e-3f);
  ASSERT_NO_FATAL_FAILURE(dragTo({3, -2, 0}, 30, solid, c.dt));
  expectNear(tip(), {3, top + kTip, 0}, 0.01f);
  lift({3, -2, 0});
  frame(c.dt);
}

INSTANTIATE_TEST_SUITE_P(Platforms, EmptyTipOverAPlatform,
                         ::testing::Values(PlatformCase{"ThinnerThanTheTip", 0.05f, false, 1000, kStep},
                                           PlatformCase{"Board", 0.2f, false, 1000, kStep},
                                           PlatformCase{"Block", 1, false, 1000, kStep},
                                           PlatformCase{"BoardAtPlayingSpeed", 0.2f, false, 30, kFrame60},
                                           PlatformCase{"KinematicBoard", 0.2f, true, 1000, kStep}),
                         [](const auto& param) { return nameOf(param.param); });

struct HeldCase {
  const char* name;
  Vector3 solidAt, solidSize, over, beyond;
  Vector3 stop;  // where the object's centre stops
};

class HeldObjectAtASolid : public TipAndSolidsTest, public ::testing::WithParamInterface<HeldCase> {};

// Held, the object stops on the platform's top or at the wall's face, and the tip stays where it
// caught the object: it neither goes on under the solid nor leaves the object behind.
TEST_P(HeldObjectAtASolid, StopsThereWithTheTipOnIt) {
  const HeldCase& c = GetParam();
  Draggable& box = prop({0, 3, 0}, 0.6f);
  buildAndRun();
  Node& solidNode = obstacle(c.solidAt, c.solidSize, 13);
  const Bounds solid = solidNode.getComponent<Collider>()->bounds();
  press({0, 3, 0});
  for (int i = 0; i < 10 && !box.isBeingDragged(); ++i) frame();
  ASSERT_TRUE(box.isBeingDragged());
  const Vector3 grip = tip() - box.node().position();
  ASSERT_NO_FATAL_FAILURE(dragTo(c.over, 10, solid));
  expectNear(box.node().position(), c.over + dragger->CurrentOffset, 1e-3f);
  ASSERT_NO_FATAL_FAILURE(dragTo(c.beyond, 20, solid));
  expectNear(box.node().position(), c.stop, 1e-3f);
  expectNear(tip(), box.node().position() + grip, 1e-3f);
  EXPECT_LE(Vector3::distance(tip(), dph->RopeStart()), dph->Reach() + 1e-3f);
  lift(c.beyond);
  frame();
  EXPECT_FALSE(box.isBeingDragged());
}

INSTANTIATE_TEST_SUITE_P(
    Solids, HeldObjectAtASolid,
    ::testing::Values(
        HeldCase{"PlatformBelow", {2, 1, 0}, {3, 0.2f, 3}, {2, 3, 0}, {2, -1, 0}, {2, 1.1f + 0.3f, 0}},
        HeldCase{
            "WallAcross", {2, 2.5f, 0}, {0.2f, 4, 3}, {0.5f, 2.5f, 0}, {4, 2.5f, 0}, {1.9f - 0.3f, 2.5f, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// Farther than the arm reaches, the object stops where the tip can still hold it.
TEST_F(TipAndSolidsTest, AHeldObjectStaysWithinTheTipsReach) {
  Draggable& box = prop({0, 0, 0}, 0.6f);
  buildAndRun();
  press({0, 0, 0});
  for (int i = 0; i < 10 && !box.isBeingDragged(); ++i) frame();
  ASSERT_TRUE(box.isBeingDragged());
  const Vector3 grip = tip() - box.node().position();
  moveTo({40, 0, 0});
  frames(60);  // until the arm has its full length
  EXPECT_NEAR(Vector3::distance(tip(), dph->RopeStart()), dph->Reach(), 1e-3f);
  expectNear(tip(), box.node().position() + grip, 1e-3f);
}

// An object gone from the level mid-hold (an enemy dying in the arm) leaves the tip to the finger.
TEST_F(TipAndSolidsTest, AHeldObjectThatGoesLeavesTheTipToTheFinger) {
  Draggable& box = prop({0, 0, 0}, 0.6f);
  buildAndRun();
  press({0, 0, 0});
  for (int i = 0; i < 10 && !box.isBeingDragged(); ++i) frame();
  ASSERT_TRUE(box.isBeingDragged());
  box.node().setActive(false);
  moveTo({1, 2, 0});
  frames(3);
  expectNear(tip(), {1, 2, 0}, 1e-3f);
}

// A ragdoll-less enemy the size of a person's trunk, at the fixture's playing speed.
class QuickGrabTest : public ArmTest {
 protected:
  EnemyBrain* enemy = nullptr;
  Draggable* grab = nullptr;
  RigidBody* body = nullptr;

  void SetUp() override {
    ArmTest::SetUp();
    Node& n = engine.createNode("Enemy");
    n.tag = "Enemy";
    n.setPosition({1.5f, 0, 0});
    auto& col = n.addComponent<BoxCollider>();
    col.setSize({0.6f, 1.2f, 0.6f});
    body = &n.addComponent<RigidBody>();
    body->setUseGravity(false);
    grab = &n.addComponent<Draggable>();
    grab->rb = body;
    grab->col = &col;
    enemy = &n.addComponent<EnemyBrain>();
    buildAndRun();
    dph->launchSpeed = 30;
  }
};

TEST_F(QuickGrabTest, APressOnAnEnemyCatchesItHoweverSoonTheFingerMovesOn) {
  // Frames of 1/60 s the finger stays on the enemy before it swipes away (0: in the press frame's
  // next frame already).
  for (int still : {0, 1, 2, 3, 6}) {
    SCOPED_TRACE("still for " + std::to_string(still) + " frames");
    enemy->node().setPosition({1.5f, 0, 0});
    body->setVelocity(Vector3::zero());
    press({1.5f, 0, 0});
    frame(kFrame60);
    frames(still, kFrame60);
    const Vector3 away{-1, 3, 0};
    moveTo(away);
    frames(40, kFrame60);
    EXPECT_TRUE(rhl->canDragObject);
    EXPECT_TRUE(grab->isBeingDragged());
    expectNear(enemy->node().position(), away + dragger->CurrentOffset, 1e-3f);
    lift(away);
    frames(40, kFrame60);
    EXPECT_FALSE(grab->isBeingDragged());
  }
}

TEST_F(QuickGrabTest, ATapDropsTheEnemyWhereItIsWithoutAFling) {
  struct Case {
    const char* name;
    int held;  // frames of 1/60 s between press and release
    Vector3 releaseAt;
  } cases[] = {{"release in the press frame", 0, {1.5f, 0, 0}},
               {"one frame", 1, {1.5f, 0, 0}},
               {"a swipe away and let go", 2, {-2, 4, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enemy->node().setPosition({1.5f, 0, 0});
    body->setVelocity(Vector3::zero());
    frames(60, kFrame60);  // the last tip back at the hand
    press({1.5f, 0, 0});
    if (c.held > 0) frame(kFrame60);
    for (int i = 1; i < c.held; ++i) {
      moveTo(c.releaseAt);
      frame(kFrame60);
    }
    lift(c.releaseAt);
    frame(kFrame60);
    EXPECT_FALSE(grab->isBeingDragged());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(enemy->wasCaught);
    EXPECT_FALSE(rhl->DetectedEnemy);
    expectNear(body->velocity(), Vector3::zero(), 1e-3f);
    expectNear(enemy->node().position(), {1.5f, 0, 0}, 1e-3f);
  }
}

}  // namespace
}  // namespace ra::test
