// The roster and the level end: counts shown as "alive/total", reports that do not count, and a
// single level end (rope arm stopped, finished panel one second later) however the deaths fall.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "EnemyFixture.h"
#include "enemies/LevelManager.h"
#include "flow/LevelUI.h"
#include "platform/services/Analytics.h"
#include "platform/ui/TextElement.h"
#include "rope/Player_Effects.h"
#include "../support/TempFolder.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;

class RosterTest : public EnemyTest {
 protected:
  Node* level = nullptr;
  LevelManager* manager = nullptr;
  Player_Effects* effects = nullptr;
  Node* ropeHolder = nullptr;
  Node* normalHand = nullptr;
  Node* rosterNode = nullptr;
  EnemiesHolder* roster = nullptr;
  TextElement* text = nullptr;
  LevelUI* screen = nullptr;
  Node* completed = nullptr;
  std::unique_ptr<test::TempFolder> temp;
  fs::path dir;

  void SetUp() override {
    EnemyTest::SetUp();
    temp = std::make_unique<test::TempFolder>("ra-roster");
    dir = temp->path();
    engine.subsystem<Analytics>().setEventsFile(dir / "analytics.jsonl");
    Node& ui = engine.createNode("GameManager");
    screen = &ui.addComponent<LevelUI>();
    completed = &ui.createChild("ScreenLevelCompleted", false);
    screen->ScreenLevelCompleted = completed;
  }
  void TearDown() override { temp.reset(); }

  /// Level manager above the player's character and the roster; activate() brings it to life as
  /// a scene load does (the roster counts at that moment).
  void buildLevel() {
    level = &engine.createNode("Level", nullptr, false);
    manager = &level->addComponent<LevelManager>();
    Node& player = level->createChild("Player");
    effects = &player.addComponent<Player_Effects>();
    ropeHolder = &player.createChild("RopeHolder");
    normalHand = &player.createChild("NormalHand", false);
    effects->ropeHolder = ropeHolder;
    effects->NormalHandHolder = normalHand;
    rosterNode = &level->createChild("Enemies");
    roster = &rosterNode->addComponent<EnemiesHolder>();
    text = &level->createChild("Remaining").addComponent<TextElement>();
    roster->remainingText = text;
  }
  void activate() {
    level->setActive(true);
    frames();
  }
  void kill(EnemyRig& e) { e.brain->onContactBegin(contact(100)); }
};

TEST_F(RosterTest, CountsDownAndEndsTheLevelOnTheLastDeathOnly) {
  buildLevel();
  EnemyRig a = enemy(rosterNode, {-2, 0, 0});
  EnemyRig b = enemy(rosterNode, {0, 0, 0});
  EnemyRig c = enemy(&rosterNode->createChild("Group"), {2, 0, 0});
  activate();
  EXPECT_EQ(roster->lm.get(), manager);
  EXPECT_EQ(manager->pe.get(), effects);
  EXPECT_EQ(roster->maxCount, 3);
  ASSERT_EQ(roster->AllEnemyBrains.size(), 3u);
  EXPECT_EQ(roster->AllEnemyBrains[2].get(), c.brain);  // hierarchy order
  EXPECT_EQ(text->text, "3/3");

  LogCapture log;
  const char* expected[] = {"2/3", "1/3", "0/3"};
  EnemyRig* order[] = {&b, &c, &a};
  for (int i = 0; i < 3; ++i) {
    kill(*order[i]);
    EXPECT_EQ(text->text, expected[i]);
    EXPECT_TRUE(log.contains("remaining Enemies = " + std::to_string(2 - i)));
    EXPECT_EQ(log.count("onLevelEnded"), i == 2 ? 1 : 0);
    EXPECT_EQ(ropeHolder->activeSelf(), i < 2);
  }
  EXPECT_TRUE(normalHand->activeSelf());
  EXPECT_TRUE(screen->calledGameOver);

  // The completed panel waits one second after the last death.
  for (int i = 0; i < 54; ++i) frames();
  EXPECT_FALSE(completed->activeSelf());
  for (int i = 0; i < 10; ++i) frames();
  EXPECT_TRUE(completed->activeSelf());
}

// A scene load followed by a slow frame runs several physics steps at once. A hit in the very
// first of them must find the enemy set up (its roster known), so its death still counts.
TEST_F(RosterTest, ADeathInTheFirstPhysicsStepAfterALoadIsCounted) {
  buildLevel();
  EnemyRig e = enemy(rosterNode, {0, 0, 0});
  Node& rock = level->createChild("Rock");
  rock.setPosition({0, 0.4f, 0});
  rock.addComponent<SphereCollider>().setRadius(0.2f);
  RigidBody& rockBody = body(rock, 50);
  level->setActive(true);
  rockBody.setVelocity({0, -8, 0});
  e.brain->maxDamage = 3;
  engine.frame(0.1f);  // five steps due
  EXPECT_TRUE(e.brain->isDead) << e.brain->currentDamage << " rock at " << rock.position().y;
  EXPECT_EQ(text->text, "0/1");
  EXPECT_TRUE(screen->calledGameOver);
}

TEST_F(RosterTest, ReportsThatDoNotCount) {
  buildLevel();
  EnemyRig a = enemy(rosterNode, {-2, 0, 0});
  EnemyRig b = enemy(rosterNode, {2, 0, 0});
  Node& benched = rosterNode->createChild("Benched", false);
  EnemyRig sleeper = enemy(&benched, {0, 0, 3});
  EnemyRig hidden = enemy(rosterNode, {0, 0, 6}, false, false);  // its own node inactive
  EnemyRig stranger = enemy(nullptr, {0, 0, -3});
  activate();
  EXPECT_EQ(text->text, "2/2");

  LogCapture log;
  roster->EnemyKilled(sleeper.brain);
  roster->EnemyKilled(hidden.brain);
  roster->EnemyKilled(stranger.brain);
  roster->EnemyKilled(nullptr);
  EXPECT_EQ(text->text, "2/2");
  EXPECT_FALSE(log.contains("remaining Enemies = "));

  kill(a);
  roster->EnemyKilled(a.brain);  // a second report of the same enemy
  EXPECT_EQ(text->text, "1/2");
  EXPECT_EQ(log.count("remaining Enemies = "), 1);
  EXPECT_FALSE(log.contains("onLevelEnded"));
  kill(b);
  EXPECT_EQ(log.count("onLevelEnded"), 1);
}

TEST_F(RosterTest, TwoDeathsInOnePhysicsStepEndTheLevelOnce) {
  buildLevel();
  EnemyRig a = enemy(rosterNode, {-3, 0, 0});
  EnemyRig b = enemy(rosterNode, {3, 0, 0});
  for (EnemyRig* e : {&a, &b}) {
    e->brain->maxDamage = 2;
    Node& ball = engine.createNode("Ball");
    ball.setPosition(e->root->position() + Vector3{0, 0.1f, -1});
    ball.addComponent<SphereCollider>().setRadius(0.1f);
    body(ball, 3).setVelocity({0, 0, 20});
  }
  activate();
  LogCapture log;
  for (int i = 0; i < 20 && !a.brain->isDead && !b.brain->isDead; ++i) step();
  ASSERT_TRUE(a.brain->isDead && b.brain->isDead) << "both balls must land in the same step";
  EXPECT_EQ(text->text, "0/2");
  EXPECT_EQ(log.count("onLevelEnded"), 1);
  EXPECT_EQ(log.count("remaining Enemies = 0"), 1);
}

TEST_F(RosterTest, AnEmptyRosterShowsZeroAndNeverEnds) {
  buildLevel();
  LogCapture log;
  activate();
  frames(10);
  EXPECT_EQ(text->text, "0/0");
  EXPECT_FALSE(log.contains("onLevelEnded"));
}

TEST_F(RosterTest, LastDeathWithoutALevelManagerOnlyCounts) {
  Node& enemies = engine.createNode("Enemies", nullptr, false);
  auto& lonely = enemies.addComponent<EnemiesHolder>();
  EnemyRig e = enemy(&enemies, {0, 0, 0});
  enemies.setActive(true);
  frames();
  LogCapture log;
  kill(e);
  EXPECT_TRUE(lonely.AliveEnemyBrains.empty());
  EXPECT_TRUE(log.contains("remaining Enemies = 0"));
  EXPECT_FALSE(log.contains("onLevelEnded"));
}

}  // namespace
}  // namespace ra::test
