// What the level's impact feel hears from its enemies: a hit that does not kill, a killing blow,
// and the blow on the last enemy, each scaled by the impact's speed; a death without a blow (out of
// the level) plays nothing, and neither does settling onto the level before the enemy is in play.
#include "EnemyFixture.h"
#include "enemies/ImpactFeel.h"

namespace ra::test {
namespace {

struct ImpactFeelTest : EnemyTest {
  ImpactFeel* feel = nullptr;
  RecordingFeedback *hit = nullptr, *kill = nullptr, *last = nullptr;
  EnemiesHolder* roster = nullptr;
  EnemyRig a, b;
  void SetUp() override {
    EnemyTest::SetUp();
    Node& fx = engine.createNode("Effects");
    feel = &fx.addComponent<ImpactFeel>();
    feel->FullImpactSpeed = 10;
    feel->MaxIntensity = 2;
    feel->HitFB = hit = &fx.createChild("Hit").addComponent<RecordingFeedback>();
    feel->KillFB = kill = &fx.createChild("Kill").addComponent<RecordingFeedback>();
    feel->LastKillFB = last = &fx.createChild("Last").addComponent<RecordingFeedback>();
    Node& level = engine.createNode("Roster", nullptr, false);
    roster = &level.addComponent<EnemiesHolder>();
    a = enemy(&level, {0, 0, 0});
    b = enemy(&level, {5, 0, 0});
    level.setActive(true);
    frames();
  }
};

TEST_F(ImpactFeelTest, HitsKillsAndTheLastKillPlayTheirOwnFeedbackScaledByTheBlow) {
  a.brain->onContactBegin(levelContact(6));  // settling: no hit
  EXPECT_TRUE(hit->plays.empty());
  a.brain->onContactBegin(contact(5, {1, 2, 3}));
  ASSERT_EQ(hit->plays.size(), 1u);
  EXPECT_EQ(hit->plays[0].first, (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(hit->plays[0].second, 0.5f);

  a.brain->onContactBegin(contact(8, {0, 1, 0}));  // 13 > 10: dies with a blow of 8
  ASSERT_EQ(kill->plays.size(), 1u);
  EXPECT_FLOAT_EQ(kill->plays[0].second, 0.8f);
  EXPECT_EQ(hit->plays.size(), 1u);
  EXPECT_TRUE(last->plays.empty());

  b.brain->onContactBegin(contact(40, {5, 1, 0}));
  ASSERT_EQ(last->plays.size(), 1u);
  EXPECT_EQ(last->plays[0].first, (Vector3{5, 1, 0}));
  EXPECT_FLOAT_EQ(last->plays[0].second, 2);  // capped
  EXPECT_EQ(kill->plays.size(), 1u);
}

TEST_F(ImpactFeelTest, ADeathOutOfTheLevelTookNoBlowAndPlaysNothing) {
  a.brain->KillOutOfBounds();
  b.brain->KillOutOfBounds();
  EXPECT_TRUE(roster->AliveEnemyBrains.empty());
  EXPECT_TRUE(hit->plays.empty());
  EXPECT_TRUE(kill->plays.empty());
  EXPECT_TRUE(last->plays.empty());
}

}  // namespace
}  // namespace ra::test
