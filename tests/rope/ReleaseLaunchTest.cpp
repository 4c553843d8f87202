// The release of a caught enemy: it is let go and launched with the finger's recent velocity at
// its own depth, once; a later release launches only an enemy caught since.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ArmFixture.h"
#include "enemies/EnemyBrain.h"
#include "platform/ropesim/PhysicsRopeColliderSource.h"
#include "support/ExpectNear.h"

namespace ra::test {
namespace {

class ReleaseLaunchTest : public ArmTest {
 protected:
  EnemyBrain* enemy = nullptr;
  RigidBody* body = nullptr;

  /// A ragdoll-less enemy: root tagged "Enemy" with body, collider, grabbable and brain.
  EnemyBrain& makeEnemy(Vector3 at, Vector3 size = {1, 1, 1}) {
    Node& n = engine.createNode("Enemy");
    n.tag = "Enemy";
    n.setPosition(at);
    auto& col = n.addComponent<BoxCollider>();
    col.setSize(size);
    body = &n.addComponent<RigidBody>();
    body->setUseGravity(false);
    auto& d = n.addComponent<Draggable>();
    d.rb = body;
    d.col = &col;
    enemy = &n.addComponent<EnemyBrain>();
    return *enemy;
  }
  /// Presses on the point and holds until the object is held by a physics step.
  void catchAt(Vector3 finger) {
    press(finger);
    frame();
    for (int i = 0; i < 60 && !rhl->canDragObject; ++i) frame();
    ASSERT_TRUE(rhl->canDragObject);
    frame();
  }
  /// World point under a screen position at the depth of the caught object.
  Vector3 atDepth(Vector2 screen) const {
    return camera->screenToWorldPoint({screen.x, screen.y, dragger->screenPoint.z});
  }
};

struct LaunchCase {
  const char* what;
  float depthZ;                     // world z of the enemy (camera at -10)
  std::vector<Vector2> pixelSteps;  // finger moves per 0.02 s frame, oldest first
};

class LaunchVelocityTest : public ReleaseLaunchTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchVelocityTest, FollowsTheFingersLastSixHundredthsOfASecondAtTheEnemysDepth) {
  const LaunchCase& c = GetParam();
  // Big enough that the tip, which travels on z = 0, reaches into it under the finger.
  float grow = 0.4f * c.depthZ;
  makeEnemy({1, 2, c.depthZ}, {1 + grow, 1 + grow, 1 + 2 * c.depthZ});
  buildAndRun();
  Vector3 start{1, 2, c.depthZ};
  catchAt(start);
  ASSERT_TRUE(enemy->wasCaught);
  Vector2 screen = screenOf(start);
  std::vector<Vector2> seen{screen};
  for (Vector2 step : c.pixelSteps) {
    screen = screen + step;
    input.pushPointer(PointerAction::Move, screen);
    frame();
    seen.push_back(screen);
  }
  // The release frame's own position does not count: only held frames do.
  input.pushPointer(PointerAction::Up, screen + Vector2{500, 500});
  frame();
  Vector2 base = seen[seen.size() - 4];  // three frames of 0.02 s make the 0.06 s window
  Vector3 expected = (atDepth(screen) - atDepth(base)) / 0.06f * 1.05f;
  expectNear(body->velocity(), expected, 1e-2f);
  EXPECT_FALSE(enemy->wasCaught);
  EXPECT_FALSE(rhl->DetectedEnemy);
  EXPECT_FALSE(body->isKinematic());
}

INSTANTIATE_TEST_SUITE_P(Fingers, LaunchVelocityTest,
                         ::testing::Values(LaunchCase{"steady", 0, {{20, 10}, {20, 10}, {20, 10}, {20, 10}}},
                                           LaunchCase{
                                               "slow end after a fast start",
                                               0,
                                               {{300, 0}, {300, 0}, {300, 0}, {10, 5}, {10, 5}, {10, 5}}},
                                           LaunchCase{"deeper enemy", 5, {{20, -10}, {20, -10}, {20, -10}}},
                                           LaunchCase{"finger still", 0, {{0, 0}, {0, 0}, {0, 0}}}));

TEST_F(ReleaseLaunchTest, ALaterReleaseDoesNotFlingTheLastEnemyAgain) {
  makeEnemy({1, 2, 0});
  buildAndRun();
  catchAt({1, 2, 0});
  moveTo({1.5f, 2.5f, 0});
  frame();
  lift({1.5f, 2.5f, 0});
  frame();
  ASSERT_GT(body->velocity().length(), 1.0f);
  body->setVelocity(Vector3::zero());
  enemy->wasCaught = true;  // would be cleared by a second GetCaught(false)
  // A fast swipe over empty space and a release.
  press({-2, 4, 0});
  frame();
  moveTo({2, 4, 0});
  frame();
  lift({2, 4, 0});
  frame();
  expectNear(body->velocity(), Vector3::zero(), 1e-4f);
  EXPECT_TRUE(enemy->wasCaught);
}

TEST_F(ReleaseLaunchTest, TriggerCatchBetweenTouchesIsLaunchedAtTheNextRelease) {
  makeEnemy({1, 2, 0});
  buildAndRun();
  moveTo({1, 2, 0});
  frame();
  Node& other = engine.createNode("Other");
  other.tag = "Enemy";
  rhl->onTriggerEnter(other.addComponent<SphereCollider>());
  EXPECT_EQ(rhl->DetectedEnemy, enemy);
  EXPECT_TRUE(enemy->wasCaught);
  // A touch elsewhere that swipes: the enemy caught by the contact goes with this release.
  press({-2, 4, 0});
  frame();
  moveTo({-1, 4, 0});
  frame();
  lift({-1, 4, 0});
  frame();
  EXPECT_FALSE(enemy->wasCaught);
  EXPECT_FALSE(rhl->DetectedEnemy);
}

TEST_F(ReleaseLaunchTest, AReleasedPropGetsNoVelocityOfItsOwn) {
  Draggable& box = prop({1, 2, 0});
  buildAndRun();
  catchAt({1, 2, 0});
  ASSERT_TRUE(box.isBeingDragged());
  moveTo({2, 3, 0});
  frame();
  lift({2, 3, 0});
  frame();
  EXPECT_FALSE(box.isBeingDragged());
  expectNear(box.rb->velocity(), Vector3::zero(), 1e-4f);
}

// With the rope colliding with the level, the arm's tip and the last particles sit inside a prop
// while it is held; let go, the prop must drop where it is, not be shot out by those particles.
TEST_F(ReleaseLaunchTest, TheRopesParticlesInsideAReleasedPropDoNotShootItOut) {
  engine.subsystem<RopeSystem>().setColliderSource(std::make_unique<PhysicsRopeColliderSource>(engine));
  Draggable& box = prop({1, 2, 0});
  buildAndRun();
  catchAt({1, 2, 0});
  frames(30);  // a still finger: the tip and the rope's end rest inside the box
  lift({1, 2, 0});
  float fastest = 0;
  for (int i = 0; i < 25; ++i) {
    frame();
    fastest = std::max(fastest, box.rb->velocity().length());
  }
  EXPECT_FALSE(box.isBeingDragged());
  EXPECT_LT(fastest, 1.0f) << "units/s; without gravity only the rope can move it";
}

}  // namespace
}  // namespace ra::test
