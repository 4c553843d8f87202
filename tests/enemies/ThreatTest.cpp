// The threats: a gunman counts to his shot only while he stands armed in the play area, shows his
// aim before it and fires a projectile that loses the level at the player's chest unless something
// solid is in its way; kill zones kill the enemies that fall in; an explosive barrel hurts the
// enemies within its radius once; a moving platform goes to and fro; a heavy enemy takes two hits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EnemyFixture.h"
#include "enemies/Hazards.h"
#include "enemies/LevelBounds.h"
#include "enemies/LevelManager.h"
#include "enemies/Projectile.h"
#include "enemies/Shooter.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/render/LineRenderer.h"
#include "support/ExpectNear.h"
#include "../support/ShippedData.h"

namespace ra::test {
namespace {

class ThreatTest : public EnemyTest {
 protected:
  Node* level = nullptr;
  Node* rosterNode = nullptr;
  Node* player = nullptr;
  LevelManager* manager = nullptr;

  /// A width-fitting camera 10 units before z = 0 (it shows x within +-2.62 and y within +-3.5 at
  /// every supported shape), a level with its manager, bounds and roster, the player at x -2.
  void SetUp() override {
    EnemyTest::SetUp();
    addPlayAreaCamera();
    level = &engine.createNode("Level", nullptr, false);
    manager = &level->addComponent<LevelManager>();
    auto& bounds = level->addComponent<LevelBounds>();
    bounds.killHeight = -50;
    bounds.playAreaCenter = {};
    bounds.playAreaExtents = {30, 30, 30};
    bounds.offscreenSeconds = 100;  // the gunman out of view must live to show he does not fire
    rosterNode = &level->createChild("Enemies");
    rosterNode->addComponent<EnemiesHolder>();
    player = &level->createChild("Player");
    player->tag = "Player";
    player->setPosition({-2, 0, 0});
  }

  struct Gunman {
    EnemyRig rig;
    Shooter* shooter = nullptr;
    LineRenderer* aim = nullptr;
  };
  /// A gunman at `at` who aims for 0.5 s and fires every second (no projectile template: shots
  /// are only counted).
  Gunman gunman(Vector3 at) {
    Gunman g;
    g.rig = enemy(rosterNode, at);
    Node& s = g.rig.root->createChild("Shooter");
    g.shooter = &s.addComponent<Shooter>();
    g.aim = &s.addComponent<LineRenderer>();
    g.shooter->brain = g.rig.brain;
    g.shooter->aimLine = g.aim;
    g.shooter->fireInterval = 1;
    g.shooter->aimSeconds = 0.5f;
    g.shooter->stunSeconds = 0.5f;
    g.shooter->chestHeight = 0.5f;
    return g;
  }
  void start() { level->setActive(true); }
  void runFor(float seconds) {
    for (float t = 0; t < seconds; t += engine.time().fixedDeltaTime) step();
  }
};

TEST_F(ThreatTest, AnArmedGunmanAimsForHisLastHalfSecondThenFires) {
  Gunman g = gunman({1.5f, 0, 0});
  start();
  runFor(0.4f);
  EXPECT_FALSE(g.shooter->aiming());
  EXPECT_FALSE(g.aim->enabled());
  runFor(0.2f);
  EXPECT_TRUE(g.shooter->aiming());
  ASSERT_TRUE(g.aim->enabled());
  ASSERT_EQ(g.aim->positionCount(), 2);
  EXPECT_TRUE(vectorsNear(g.aim->getPosition(1), (Vector3{-2, 0.5f, 0}), 1e-4f));  // the player's chest
  EXPECT_EQ(g.shooter->shotsFired, 0);
  runFor(0.5f);
  EXPECT_EQ(g.shooter->shotsFired, 1);
  EXPECT_FALSE(g.aim->enabled());
  runFor(2);
  EXPECT_EQ(g.shooter->shotsFired, 3);
}

struct Disarm {
  const char* name;
  Vector3 at;
  std::function<void(EnemyRig&, Shooter&)> act;
};

void PrintTo(const Disarm& d, std::ostream* os) { *os << d.name; }

class GunmanRule : public ThreatTest, public ::testing::WithParamInterface<Disarm> {};

TEST_P(GunmanRule, NeverFiresWhile) {
  const Disarm& c = GetParam();
  Gunman g = gunman(c.at);
  start();
  step();
  c.act(g.rig, *g.shooter);
  runFor(3);
  EXPECT_EQ(g.shooter->shotsFired, 0) << c.name;
  EXPECT_FALSE(g.aim->enabled()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Threats, GunmanRule,
    ::testing::Values(
        Disarm{"grabbed", {1.5f, 0, 0}, [](EnemyRig& e, Shooter&) { e.brain->wasCaught = true; }},
        Disarm{"flung and lying limp", {1.5f, 0, 0},
               [](EnemyRig& e, Shooter&) { e.brain->LaunchEnemy({0, 0.01f, 0}, false, {}); }},
        Disarm{"stunned by a hit", {1.5f, 0, 0},
               [](EnemyRig& e, Shooter& s) {
                 s.stunSeconds = 10;
                 e.brain->TakeDamage(2, {});
               }},
        Disarm{"dead", {1.5f, 0, 0}, [](EnemyRig& e, Shooter&) { e.brain->Kill({}); }},
        Disarm{"outside the play area", {6, 0, 0}, [](EnemyRig&, Shooter&) {}}),
    [](const auto& param) {
      std::string n = param.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(ThreatTest, AHitPutsTheAimBackToTheStart) {
  Gunman g = gunman({1.5f, 0, 0});
  start();
  runFor(0.7f);
  ASSERT_TRUE(g.shooter->aiming());
  g.rig.brain->TakeDamage(1, {});
  step();
  EXPECT_FALSE(g.aim->enabled());
  EXPECT_FLOAT_EQ(g.shooter->charge, 0);
  runFor(1.3f);  // 0.5 s stunned, then a whole second of aim again
  EXPECT_EQ(g.shooter->shotsFired, 0);
  runFor(0.3f);
  EXPECT_EQ(g.shooter->shotsFired, 1);
}

/// A projectile flying from x 2 toward the player's chest at (-2, 0.5) at 10 units/s.
Projectile& shot(Engine& engine, LevelManager& lm, EnemyBrain* owner, Vector3 from = {2, 0.5f, 0}) {
  Node& n = engine.createNode("Projectile");
  n.setPosition(from);
  auto& p = n.addComponent<Projectile>();
  p.velocity = {-10, 0, 0};
  p.targetPoint = {-2, 0.5f, 0};
  p.levelManager = &lm;
  p.owner = owner;
  return p;
}

TEST_F(ThreatTest, AProjectileThatReachesTheChestLosesTheLevelOnce) {
  start();
  Projectile& p = shot(engine, *manager, nullptr);
  runFor(0.3f);
  EXPECT_FALSE(manager->failed());
  runFor(0.2f);
  EXPECT_TRUE(manager->failed());
  EXPECT_TRUE(p.spent);
  EXPECT_FALSE(p.blockedBy);
  runFor(2);  // it lingers for its feedbacks, then goes
  EXPECT_TRUE(engine.findAll<Projectile>().empty());
  manager->onLevelEnded();  // the last enemy dying afterwards is no win
  EXPECT_TRUE(manager->failed());
}

TEST_F(ThreatTest, AFlungEnemyInTheWayBlocksTheShotButTheShootersOwnBodyAndStandingEnemiesNever) {
  EnemyRig flung = enemy(rosterNode, {0, 0, 0});  // its body spans y 0..0.2, its pelvis y 1
  Gunman g = gunman({2.2f, 0, 0});
  g.shooter->fireInterval = 100;
  EnemyRig standing = enemy(rosterNode, {1, 0, 0});
  start();
  step();
  flung.brain->LaunchEnemy({0, 0.001f, 0}, false, {});  // lying limp where he was
  // Shot from inside the gunman's own collider, at the height of the other enemies' pelvis: the
  // one still standing lets it pass, the flung one stops it.
  Projectile& p = shot(engine, *manager, g.rig.brain, {2.2f, 1, 0});
  p.targetPoint = {-2, 1, 0};
  runFor(0.5f);
  EXPECT_FALSE(manager->failed());
  ASSERT_TRUE(p.spent);
  EXPECT_EQ(p.blockedBy.get(), flung.limbs[0]);
}

TEST_F(ThreatTest, AKillZoneKillsAnEnemyWhoseBodyOrLimbFallsIn) {
  EnemyRig a = enemy(rosterNode, {0, 0, 0});
  EnemyRig b = enemy(rosterNode, {1.5f, 0, 0});
  Node& zoneNode = level->createChild("Lava");
  auto& zone = zoneNode.addComponent<KillZone>();
  start();
  step();
  auto& shove = b.root->addComponent<SphereCollider>();  // the enemy's wide shove trigger
  shove.setTrigger(true);
  zone.onTriggerEnter(shove);
  EXPECT_FALSE(b.brain->isDead);
  zone.onTriggerEnter(*a.collider);
  zone.onTriggerEnter(*b.limbs[1]->getComponent<Collider>());
  Node& crate = engine.createNode("Crate");
  zone.onTriggerEnter(crate.addComponent<BoxCollider>());
  EXPECT_TRUE(a.brain->isDead);
  EXPECT_TRUE(b.brain->isDead);
  EXPECT_EQ(zone.kills, 2);
  EXPECT_EQ(a.death->plays.size(), 1u);
  zone.onTriggerEnter(*a.collider);  // a dead body sinking deeper is not killed twice
  EXPECT_EQ(zone.kills, 2);
}

TEST_F(ThreatTest, AnExplosiveBarrelHurtsTheEnemiesWithinItsRadiusOnceAndGoes) {
  EnemyRig near = enemy(rosterNode, {1, 0, 0});
  EnemyRig edge = enemy(rosterNode, {-2.4f, 0, 0});
  EnemyRig far = enemy(rosterNode, {4, 0, 0});
  Node& barrelNode = level->createChild("Barrel");
  barrelNode.setPosition({0, 0.1f, 0});
  auto& barrel = barrelNode.addComponent<ExplosiveBarrel>();
  barrel.radius = 2.5f;
  barrel.damage = 14;
  barrel.triggerSpeed = 6;
  start();
  step();
  barrel.onContactBegin(contact(5));  // a soft knock
  EXPECT_FALSE(barrel.exploded);
  barrel.onContactBegin(contact(7));
  EXPECT_TRUE(barrel.exploded);
  EXPECT_FALSE(barrelNode.activeSelf());
  EXPECT_TRUE(near.brain->isDead);  // 14 x (1 - 0.5 x 1/2.5) = 11.2, above its 10
  EXPECT_FALSE(edge.brain->isDead);
  EXPECT_NEAR(edge.brain->currentDamage, 14 * (1 - 0.5f * 2.4f / 2.5f), 0.05f);  // about half at the rim
  EXPECT_GT(edge.body->velocity().x, -100);
  EXPECT_LT(edge.body->velocity().x, 0);  // thrown away from the barrel
  EXPECT_FLOAT_EQ(far.brain->currentDamage, 0);
  const float once = edge.brain->currentDamage;
  barrel.Explode();
  EXPECT_FLOAT_EQ(edge.brain->currentDamage, once);
}

TEST_F(ThreatTest, AMovingPlatformGoesToItsFarEndAndBack) {
  Node& p = level->createChild("Mover");
  p.setPosition({1, 2, 0});
  auto& mover = p.addComponent<MovingPlatform>();
  mover.offset = {0, 2, 0};
  mover.period = 2;
  start();
  runFor(1);
  EXPECT_TRUE(vectorsNear(p.position(), (Vector3{1, 4, 0}), 0.02f));
  runFor(1);
  EXPECT_TRUE(vectorsNear(p.position(), (Vector3{1, 2, 0}), 0.02f));
}

TEST_F(ThreatTest, RidingAMovingPlatformIsNoHitButAThrownBodyIs) {
  EnemyRig e = enemy(rosterNode, {0, 0, 0});
  start();
  step();
  Node& lift = engine.createNode("Lift");
  RigidBody& carrier = body(lift, 50);
  carrier.setKinematic(true);
  ContactInfo ride = levelContact(3);
  ride.rigidbody = &carrier;
  e.brain->onContactBegin(ride);
  EXPECT_FALSE(e.brain->inPlay());
  EXPECT_FLOAT_EQ(e.brain->currentDamage, 0);
  EXPECT_TRUE(e.hit->plays.empty());
  e.brain->onContactBegin(contact(3));
  EXPECT_TRUE(e.brain->inPlay());
  EXPECT_FLOAT_EQ(e.brain->currentDamage, 3);
}

TEST(HeavyEnemy, TheShippedHeavyEnemySurvivesTheHitThatKillsAnOrdinaryOne) {
  auto brainDamage = [](const std::string& file) {
    float limit = -1;
    const auto t = readShippedJson(file);
    for (const auto& o : t.at("root").value("overrides", nlohmann::json::array()))
      if (o.value("component", "") == "EnemyBrain" && o.at("fields").contains("maxDamage"))
        limit = o["fields"]["maxDamage"].get<float>();
    if (limit < 0)
      for (const auto& child : t.at("root").at("children"))
        for (const auto& c : child.value("components", nlohmann::json::array()))
          if (c.value("type", "") == "EnemyBrain") limit = c.at("maxDamage").get<float>();
    return limit;
  };
  const float ordinary = brainDamage("templates/enemy.json");
  const float heavy = brainDamage("templates/enemy_heavy.json");
  ASSERT_GT(ordinary, 0);
  // The bot's slam lands at about 20 to 26 units/s: one kills an ordinary enemy, a heavy one needs two.
  EXPECT_LT(ordinary, 20);
  EXPECT_GT(heavy, 26);
  EXPECT_LT(heavy, 2 * 20);
}

}  // namespace
}  // namespace ra::test
