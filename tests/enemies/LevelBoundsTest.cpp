// The level's bounds: an enemy that stays out of what the camera shows at every supported screen
// shape for two seconds of game time dies through its own death (roster, death feedback), one
// that comes back in time lives on, and props outside the level's box are switched off.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/LevelBounds.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"

namespace ra::test {
namespace {

class LevelBoundsTest : public EnemyTest {
 protected:
  Node* rosterNode = nullptr;
  EnemiesHolder* roster = nullptr;
  LevelBounds* bounds = nullptr;

  /// The play-area camera (x within +-2.62, y within +-3.50 at depth 10), a level's bounds, a roster.
  void SetUp() override {
    EnemyTest::SetUp();
    addPlayAreaCamera();
    Node& level = engine.createNode("Level", nullptr, false);
    bounds = &level.addComponent<LevelBounds>();
    bounds->killHeight = -50;
    bounds->playAreaCenter = {};
    bounds->playAreaExtents = {30, 30, 30};
    rosterNode = &level.createChild("Enemies");
    roster = &rosterNode->addComponent<EnemiesHolder>();
  }
  /// Enemies at the given points; the level then comes to life as at a scene load.
  std::vector<EnemyRig> levelWith(std::initializer_list<Vector3> points) {
    std::vector<EnemyRig> out;
    for (Vector3 at : points) out.push_back(enemy(rosterNode, at));
    rosterNode->parent()->setActive(true);
    return out;
  }
  /// Unscaled seconds of one-step frames.
  void run(float seconds) {
    float dt = engine.time().fixedDeltaTime / engine.time().timeScale;
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.frame(dt);
  }
  static void moveTo(EnemyRig& e, Vector3 at) { e.body->node().setPosition(at); }
  static void expectDiedOnce(const EnemyRig& e) {
    EXPECT_TRUE(e.brain->isDead);
    EXPECT_EQ(e.death->plays.size(), 1u);
    EXPECT_TRUE(e.hit->plays.empty());
    EXPECT_FALSE(e.root->activeSelf());
  }
};

TEST_F(LevelBoundsTest, AnEnemyOutOfThePlayAreaDiesAfterTwoGameSeconds) {
  struct Case {
    const char* what;
    Vector3 at;
    bool dies;
  } cases[] = {
      {"in the middle of the view", {0, 0, 0}, false},
      {"near the side, still shown", {2.4f, -3.2f, 0}, false},
      {"beside the view", {4, 0, 0}, true},
      {"above the 3:4 view, though this 9:16 screen shows it", {0, 4, 0}, true},
      {"behind the camera", {0, 0, -20}, true},
  };
  std::vector<EnemyRig> rigs;
  for (const Case& c : cases) rigs.push_back(enemy(rosterNode, c.at));
  rosterNode->parent()->setActive(true);
  run(1.9f);
  EXPECT_EQ(roster->AliveEnemyBrains.size(), std::size(cases));
  for (const EnemyRig& e : rigs) EXPECT_FALSE(e.brain->isDead);
  run(0.15f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    if (cases[i].dies) {
      expectDiedOnce(rigs[i]);
    } else {
      EXPECT_FALSE(rigs[i].brain->isDead);
    }
  }
  EXPECT_EQ(roster->AliveEnemyBrains.size(), 2u);  // the deaths were counted
  run(5);
  EXPECT_FALSE(rigs[0].brain->isDead);
  EXPECT_FALSE(rigs[1].brain->isDead);
}

TEST_F(LevelBoundsTest, SlowedTimeSlowsTheCount) {
  engine.time().timeScale = 0.5f;
  std::vector<EnemyRig> e = levelWith({{-4, 1, 0}});
  run(3.9f);
  EXPECT_FALSE(e[0].brain->isDead);
  run(0.2f);
  expectDiedOnce(e[0]);
}

TEST_F(LevelBoundsTest, ComingBackIntoViewStartsTheCountAgain) {
  std::vector<EnemyRig> e = levelWith({{4, 0, 0}});
  run(1.5f);
  moveTo(e[0], {0, 0, 0});
  run(0.1f);
  moveTo(e[0], {4, 0, 0});
  run(1.5f);
  EXPECT_FALSE(e[0].brain->isDead);
  run(0.6f);
  expectDiedOnce(e[0]);
}

TEST_F(LevelBoundsTest, LeavingTheLevelsBoxKillsAtOnceAndSwitchesPropsOff) {
  Node& prop = rosterNode->parent()->createChild("Crate");
  prop.setPosition({1.5f, 0, 0});
  body(prop, 1);
  prop.addComponent<BoxCollider>();
  std::vector<EnemyRig> e = levelWith({{0, 0, 0}});
  step();
  moveTo(e[0], {0, -60, 0});
  prop.setPosition({40, 0, 0});
  step();
  expectDiedOnce(e[0]);
  EXPECT_FALSE(prop.activeSelf());
}

TEST_F(LevelBoundsTest, WithoutAMainCameraOnlyTheBoxCounts) {
  Camera::main(engine)->node().setActive(false);
  std::vector<EnemyRig> e = levelWith({{4, 0, 0}});
  run(3);
  EXPECT_FALSE(e[0].brain->isDead);
}

}  // namespace
}  // namespace ra::test
