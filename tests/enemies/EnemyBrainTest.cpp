// The enemy brain: its start, damage with the strict limit, death in order, launches, catches,
// shoves between enemies and grabbables thrown into limbs.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "support/ExpectNear.h"

namespace ra::test {
namespace {

// The rig activates the root, but the brain's start runs only at the next frame. The checks before
// frames() therefore see the authored state and those after it see what the start did: tags,
// relays, weights, face and gun.
TEST_F(EnemyTest, StartPreparesMusclesWeightsFaceAndGun) {
  EnemyRig e = enemy(nullptr, {0, 0, 0}, true);
  EXPECT_FALSE(e.gun->node().activeSelf());
  frames();
  for (Node* limb : e.limbs) {
    EXPECT_EQ(limb->tag, "EnemyMuscle");
    auto* relay = limb->getComponent<EnemyRagdollCollisions>();
    ASSERT_NE(relay, nullptr);
    EXPECT_TRUE(relay->initialized);
    EXPECT_EQ(relay->eb.get(), e.brain);
  }
  // The Marker muscle has no body, so it gets neither the tag nor a relay. It is still in
  // puppet->muscles, so the weight loop below covers it along with the pelvis and head.
  EXPECT_NE(e.boneless->tag, "EnemyMuscle");
  EXPECT_EQ(e.boneless->getComponent<EnemyRagdollCollisions>(), nullptr);
  for (const Muscle& m : e.puppet->muscles) {
    EXPECT_FLOAT_EQ(m.pinWeight, 0.9f);
    EXPECT_FLOAT_EQ(m.muscleWeight, 0.9f);
  }
  EXPECT_EQ(e.face->myState, FaceExpressions::Happy);
  EXPECT_TRUE(e.happy.shown());
  EXPECT_TRUE(e.normal.hidden());
  EXPECT_TRUE(e.gun->node().activeSelf());
  EXPECT_TRUE(e.gun->isKinematic());
  EXPECT_EQ(e.brain->rb.get(), e.body);
}

// The rig is built inactive so that the face controller can be removed before the brain's start
// runs. With no parent there is no roster to find either, and both the start and the death must
// cope with the two null references.
TEST_F(EnemyTest, MissingFaceAndRosterAreSkipped) {
  EnemyRig e = enemy(nullptr, {0, 0, 0}, false, false);
  e.brain->faceController.reset();
  e.root->setActive(true);
  frames();
  EXPECT_EQ(e.brain->enemiesHolder.get(), nullptr);
  // 11 is above the rig's maxDamage of 10, so this one contact goes through the whole death path
  // without a face or a roster.
  e.brain->onContactBegin(contact(11));
  EXPECT_TRUE(e.brain->isDead);
  EXPECT_EQ(e.death->plays.size(), 1u);
  EXPECT_TRUE(e.normal.shown());  // the authored face stays
}

// One row is a sequence of contact speeds fed to a single enemy. Damage adds up over the sequence,
// so the order of the speeds matters.
struct DamageCase {
  std::vector<float> speeds;
  int killedAt;  // contact index that kills, -1 for none
};

class DamageTest : public EnemyTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, AccumulatesAndKillsOnlyAboveTheLimit) {
  const DamageCase& c = GetParam();
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  size_t hits = 0;
  for (size_t i = 0; i < c.speeds.size(); ++i) {
    // The contact index doubles as the y of the contact point. The position of the death feedback
    // then tells which contact killed: for {4, 4, 3} the sums are 4, 8 and 11, so it must play at
    // y = 2.
    e.brain->onContactBegin(contact(c.speeds[i], {0, float(i), 0}));
    bool shouldBeDead = c.killedAt >= 0 && int(i) >= c.killedAt;
    EXPECT_EQ(e.brain->isDead, shouldBeDead) << "after contact " << i;
    // Every contact before the killing one counts as a hit, even at zero speed: {0, 0, 0} expects
    // three hit plays although the damage stays 0, while {4, 4, 3} expects two hits and one death.
    if (!shouldBeDead) ++hits;
  }
  // The killing contact plays only the death feedback; nothing after death plays anything.
  EXPECT_EQ(e.hit->plays.size(), hits);
  ASSERT_EQ(e.death->plays.size(), c.killedAt >= 0 ? 1u : 0u);  // the lines below index it
  if (c.killedAt >= 0) {
    expectNear(e.death->plays[0].first, {0, float(c.killedAt), 0});
    EXPECT_FLOAT_EQ(e.death->plays[0].second, 1);
  }
  for (auto& [at, intensity] : e.hit->plays) EXPECT_FLOAT_EQ(intensity, 1);
}

INSTANTIATE_TEST_SUITE_P(Contacts, DamageTest,
                         ::testing::Values(DamageCase{{4, 4, 3}, 2},     // 11 > 10
                                           DamageCase{{5, 5}, -1},       // 10 is not above 10
                                           DamageCase{{10.5f}, 0},       // one hard hit
                                           DamageCase{{12, 3, 50}, 0},   // later contacts ignored
                                           DamageCase{{0, 0, 0}, -1}));  // resting touches

TEST_F(EnemyTest, DamageIsTheLengthOfTheRelativeVelocity) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  ContactInfo c = contact(0);
  // Three and four give a length of 5, which neither the x component (3) nor the sum of the
  // components (7) would match. It also stays below the limit of 10, so the enemy lives.
  c.relativeVelocity = {3, 4, 0};
  e.brain->onContactBegin(c);
  EXPECT_FLOAT_EQ(e.brain->currentDamage, 5);
}

TEST_F(EnemyTest, DeathReportsToTheRosterBeforeAnythingElse) {
  // The roster node stays inactive until the enemy hangs below it. Activating it then brings both
  // up together, so the enemy is already in place when the roster and the brain start.
  Node& level = engine.createNode("Roster", nullptr, false);
  auto& roster = level.addComponent<EnemiesHolder>();
  EnemyRig e = enemy(&level, {0, 0, 0}, true, true);
  level.setActive(true);
  frames();
  ASSERT_EQ(e.brain->enemiesHolder.get(), &roster);

  int reports = 0;
  // The callback runs inside the logging call, in the middle of the death, and so sees the state
  // at the moment of the report. The count of reports is checked afterwards because the
  // expectations in here would pass unnoticed if the line were never logged.
  LogWatch watch("remaining Enemies = ", [&] {
    ++reports;
    EXPECT_FALSE(e.brain->isDead);
    EXPECT_TRUE(e.death->plays.empty());
    EXPECT_EQ(e.face->myState, FaceExpressions::Happy);
    EXPECT_TRUE(e.root->activeSelf());
    EXPECT_EQ(e.meshHolder->parent(), e.root);
  });
  e.brain->onContactBegin(contact(20, {1, 2, 3}));
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(roster.AliveEnemyBrains.empty());

  EXPECT_TRUE(e.brain->isDead);
  ASSERT_EQ(e.death->plays.size(), 1u);
  EXPECT_TRUE(e.hit->plays.empty());
  EXPECT_EQ(e.face->myState, FaceExpressions::Dead);
  EXPECT_TRUE(e.dead.shown());
  EXPECT_TRUE(e.happy.hidden());
  // The rig starts with FreezeRotation. Death leaves only the X and Y freezes, so the body may
  // turn about Z.
  EXPECT_EQ(e.body->constraints(), uint32_t(FreezeRotationX | FreezeRotationY));
  // The mesh holder has to leave the root before the root is switched off. As a child it would
  // become inactive with it, and the ragdoll would vanish instead of falling.
  EXPECT_EQ(e.meshHolder->parent(), nullptr);
  // Detaching keeps the world position; the enemy stood at the origin, so the holder must still be
  // there.
  expectNear(e.meshHolder->position(), {0, 0, 0});
  EXPECT_TRUE(e.meshHolder->activeInHierarchy());
  EXPECT_FALSE(e.root->activeSelf());
  EXPECT_FALSE(e.gun->isKinematic());

  // A second killing contact after death changes nothing and reports nothing.
  e.brain->onContactBegin(contact(50));
  // The root is already inactive here, but calling the brain directly bypasses the physics layer,
  // so it is the brain's own dead check that is tested.
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(e.death->plays.size(), 1u);
}

TEST_F(EnemyTest, TheGunFallsAfterDeath) {
  // The fixture turns gravity off for the whole world, so this test has to bring it back before it
  // can see anything fall.
  PhysicsSettings s = world.settings();
  s.gravity = {0, -9.81f, 0};
  world.setSettings(s);
  EnemyRig e = enemy(nullptr, {0, 0, 0}, true);
  // The fixture's body() also turns gravity off per body. Without this line the gun would hang in
  // the air even after death makes it non-kinematic.
  e.gun->setUseGravity(true);
  frames();
  float y0 = e.gun->node().position().y;
  step(10);
  EXPECT_NEAR(e.gun->node().position().y, y0, 1e-4f) << "a carried gun is kinematic";
  e.brain->onContactBegin(contact(20));
  step(10);
  EXPECT_LT(e.gun->node().position().y, y0 - 0.05f);
}

// The force acts as a velocity change that ignores mass: the root weighs 5 and the limbs 1, yet
// all end at exactly (2, 3, 0). No step runs after the launch, so the values are read before
// anything can alter them.
TEST_F(EnemyTest, LaunchAddsTheForceToRootAndEveryMuscle) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  const Vector3 force{2, 3, 0};
  e.brain->LaunchEnemy(force, false, {});
  expectNear(e.body->velocity(), force);
  for (int i = 0; i < 2; ++i) {
    expectNear(e.limbBody(i)->velocity(), force);
    expectNear(e.limbBody(i)->angularVelocity(), {});
  }
  // The puppet's Dead state means limp, not killed: the brain itself is still alive. A launch also
  // leaves isRagdoll false, unlike the drag calls.
  EXPECT_EQ(e.puppet->state(), PuppetState::Dead);
  EXPECT_FALSE(e.attached->activeSelf());
  for (const Muscle& m : e.puppet->muscles) EXPECT_FLOAT_EQ(m.pinWeight, 0.1f);
  EXPECT_FALSE(e.brain->isRagdoll);
}

TEST_F(EnemyTest, ExplosiveLaunchAddsASecondChangeWithSpin) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  const Vector3 force{0, 0, 4};
  // The point lies one unit to the side of both limbs and, at y = 1.4, midway between the pelvis
  // at 1.0 and the head at 1.8. The second push therefore has a lever arm on each of them, and
  // each ends at twice the force, (0, 0, 8), plus a spin.
  e.brain->LaunchEnemy(force, true, {1, 1.4f, 0});
  expectNear(e.body->velocity(), force);  // the root gets it once
  for (int i = 0; i < 2; ++i) {
    expectNear(e.limbBody(i)->velocity(), force * 2);
    EXPECT_GT(e.limbBody(i)->angularVelocity().length(), 0.1f) << "off-centre push spins muscle " << i;
  }
}

TEST_F(EnemyTest, DeadEnemiesIgnoreLaunches) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  e.brain->onContactBegin(contact(20));
  // The velocity is read after the death, so that whatever dying does to the limbs is not mistaken
  // for an effect of the launch.
  Vector3 before = e.limbBody(0)->velocity();
  e.brain->LaunchEnemy({10, 0, 0}, true, {});
  expectNear(e.limbBody(0)->velocity(), before);
}

// An enemy that dies while held is released afterwards: neither the release nor the drag events
// wired to the grabbable may bring its face or its drives back.
TEST_F(EnemyTest, DeathIsFinalWhateverTheReleaseAndWiredEventsAsk) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  e.brain->wasCaught = true;
  e.brain->OnDrag();
  e.brain->onContactBegin(contact(20));
  ASSERT_TRUE(e.brain->isDead);
  // The weight is taken after death and serves as the reference for the loop; the test does not
  // fix its value, only that no later call changes it.
  const float weight = e.puppet->muscles[0].pinWeight;
  // The calls run one after another on the same dead enemy, so each also meets whatever the
  // earlier ones left behind. Two of them, the release and SetWeights(1), would raise the weights
  // of a living enemy.
  const std::function<void(EnemyBrain&)> calls[] = {
      [](EnemyBrain& b) { b.OnStopDrag(); },
      [](EnemyBrain& b) { b.GetCaught(false); },
      [](EnemyBrain& b) { b.LaunchEnemy({3, 0, 0}, false, {}); },
      [](EnemyBrain& b) { b.EnableDissablePuppet(false); },
      [](EnemyBrain& b) { b.SetWeights(1); },
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    calls[i](*e.brain);
    EXPECT_EQ(e.face->myState, FaceExpressions::Dead) << "call " << i;
    EXPECT_TRUE(e.dead.shown()) << "call " << i;
    EXPECT_EQ(e.puppet->state(), PuppetState::Dead) << "call " << i;
    EXPECT_FLOAT_EQ(e.puppet->muscles[0].pinWeight, weight) << "call " << i;
  }
  // Death blocks the face, the puppet and the weights, but the held flag must still clear, or the
  // enemy would count as caught for good.
  EXPECT_FALSE(e.brain->wasCaught);
}

TEST_F(EnemyTest, ReleaseRestoresWeightsAndFaceThenTheLaunchMakesItLimp) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  e.brain->wasCaught = true;
  e.face->SetState(FaceExpressions::Dead);  // any other face
  // 0.3 is neither MinWeight (0.1) nor MaxWeight (0.9), so both an unwanted change on the catch
  // and the restore on release show up.
  e.brain->SetWeights(0.3f);
  e.brain->GetCaught(true);
  EXPECT_TRUE(e.brain->wasCaught);
  EXPECT_FLOAT_EQ(e.puppet->muscles[0].pinWeight, 0.3f) << "a catch changes nothing else";

  e.brain->GetCaught(false);
  EXPECT_FALSE(e.brain->wasCaught);
  EXPECT_FLOAT_EQ(e.puppet->muscles[0].pinWeight, 0.9f);
  EXPECT_EQ(e.face->myState, FaceExpressions::Happy);
  // The launch has to follow the release: the release raises the weights to 0.9 and the launch
  // then lowers them to 0.1. Both write the same fields, so the last call decides whether the
  // enemy flies limp.
  e.brain->LaunchEnemy({1, 0, 0}, false, {});
  EXPECT_FLOAT_EQ(e.puppet->muscles[0].muscleWeight, 0.1f);
  EXPECT_FALSE(e.puppet->isAlive());
}

// The steps share one enemy and alternate between limp and alive, so each call has to change the
// state the previous one left. Note the sense of the flag: EnableDissablePuppet(true) turns the
// ragdoll on and so sets the puppet to Dead.
TEST_F(EnemyTest, PuppetSwitchesFromDragEvents) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  struct Step {
    std::function<void(EnemyBrain&)> call;
    PuppetState state;
    bool ragdoll;
  };
  const Step steps[] = {
      {[](EnemyBrain& b) { b.OnDrag(); }, PuppetState::Dead, true},
      {[](EnemyBrain& b) { b.OnStopDrag(); }, PuppetState::Alive, false},
      {[](EnemyBrain& b) { b.EnableDissablePuppet(true); }, PuppetState::Dead, true},
      {[](EnemyBrain& b) { b.EnableDissablePuppet(false); }, PuppetState::Alive, false},
  };
  for (const Step& s : steps) {
    s.call(*e.brain);
    EXPECT_EQ(e.puppet->state(), s.state);
    EXPECT_EQ(e.brain->isRagdoll, s.ragdoll);
  }
}

TEST_F(EnemyTest, OverlappingEnemiesPushEachOtherTowardThemselves) {
  EnemyRig a = enemy(nullptr, {0, 0, 0});
  // The offset (3, 0, 4) has length 5, which gives the exact direction (0.6, 0, 0.8) from a to b.
  // With the two strengths, b gets (-3, 0, -4) and a gets (6, 0, 8), so a swapped strength or a
  // missing normalization would show.
  EnemyRig b = enemy(nullptr, {3, 0, 4});
  a.brain->otherExplosiveForce = 5;
  b.brain->otherExplosiveForce = 10;
  frames();
  LogCapture log;
  a.brain->onTriggerEnter(*b.collider);
  expectNear(b.body->velocity(), Vector3{-0.6f, 0, -0.8f} * 5);  // toward a, with a's strength
  // One trigger call moves only the other enemy. The pair moves together only because each side
  // receives its own call.
  expectNear(a.body->velocity(), {});
  b.brain->onTriggerEnter(*a.collider);
  expectNear(a.body->velocity(), Vector3{0.6f, 0, 0.8f} * 10);  // toward b, with b's strength
  EXPECT_EQ(log.count(" LaunchEnemy "), 2);
  EXPECT_EQ(b.puppet->state(), PuppetState::Dead);
  EXPECT_FALSE(a.attached->activeSelf());
}

TEST_F(EnemyTest, OverlapsThatAreNoShove) {
  EnemyRig a = enemy(nullptr, {0, 0, 0});
  EnemyRig b = enemy(nullptr, {2, 0, 0});
  Node& crate = engine.createNode("Crate");
  crate.tag = "Enemy";  // tagged, but without a brain
  auto& crateCollider = crate.addComponent<BoxCollider>();
  frames();
  LogCapture log;
  b.root->tag = "Untagged";
  a.brain->onTriggerEnter(*b.collider);  // a brain without the tag
  a.brain->onTriggerEnter(crateCollider);
  a.brain->onTriggerEnter(*a.collider);  // its own collider
  // The tag is restored so that what follows is decided by b's death and not by a missing tag.
  b.root->tag = "Enemy";
  b.brain->onContactBegin(contact(20));  // b dies: it no longer shoves, nor can it be shoved
  b.brain->onTriggerEnter(*a.collider);
  expectNear(a.body->velocity(), {});
  a.brain->onTriggerEnter(*b.collider);
  // The four overlaps before the last one must leave no line at all; the single line comes from a
  // shoving the dead b.
  EXPECT_EQ(log.count(" LaunchEnemy "), 1);  // logged, but the dead b ignores the launch
  EXPECT_TRUE(a.puppet->isAlive());
  EXPECT_TRUE(a.attached->activeSelf());
}

TEST_F(EnemyTest, TriggerOverlapInThePhysicsStepShovesBoth) {
  EnemyRig a = enemy(nullptr, {0, 0, 0}, false, false);
  EnemyRig b = enemy(nullptr, {1.2f, 0, 0}, false, false);
  // The boxes are 0.6 wide and stand 1.2 apart, so a gap of 0.6 separates them and they don't
  // collide. The trigger of a reaches x = 1.0, past b's near side at 0.9, and the same holds the
  // other way round. The triggers are added before activation so they exist when the enemies come
  // up.
  for (EnemyRig* e : {&a, &b}) {
    auto& t = e->root->addComponent<SphereCollider>();
    t.setTrigger(true);
    t.setRadius(1.0f);
    t.setCenter({0, 0.1f, 0});
    e->root->setActive(true);
  }
  LogCapture log;
  frames();
  step(2);
  // Each trigger met the other's body; each enemy pulls the other toward itself.
  EXPECT_GE(log.count(" LaunchEnemy "), 2);
  EXPECT_GT(a.body->velocity().x, 1.0f);
  EXPECT_LT(b.body->velocity().x, -1.0f);
}

struct HitterCase {
  // Also used as the test name suffix, so it may hold only letters, digits and underscores and
  // must be unique in the list.
  const char* name;
  const char* tag;
  bool grabbable;
  bool launches;
};

class GrabbableHitTest : public EnemyTest, public ::testing::WithParamInterface<HitterCase> {};

TEST_P(GrabbableHitTest, OnlyGrabbablesTaggedDraggableLaunch) {
  const HitterCase& c = GetParam();
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  e.brain->otherExplosiveForce = 5;
  Node& prop = engine.createNode("Prop");
  prop.tag = c.tag;
  // The prop sits at the pelvis's height, so the direction from the muscle is exactly -z. Measured
  // from the root at y = 0 it would slant upwards, and the expected velocities below would not
  // match.
  prop.setPosition({0, 1.0f, -2});  // straight behind the pelvis
  auto& propCollider = prop.addComponent<BoxCollider>();
  body(prop, 2);
  if (c.grabbable) prop.addComponent<Draggable>();
  frames();
  Node& pelvis = *e.limbs[0];
  pelvis.getComponent<EnemyRagdollCollisions>()->onContactBegin(contact(3, {0, 1, -0.2f}, &propCollider));
  if (c.launches) {
    // Thrown toward the object, 1.2 times as hard as a shove; explosive at the muscle.
    expectNear(e.body->velocity(), {0, 0, -6});
    // The root takes the launch once, 5 * 1.2 = 6. An explosive launch reaches the muscles twice,
    // hence 12.
    expectNear(e.limbBody(0)->velocity(), {0, 0, -12});
    EXPECT_EQ(e.puppet->state(), PuppetState::Dead);
  } else {
    expectNear(e.body->velocity(), {});
    EXPECT_TRUE(e.puppet->isAlive());
  }
  EXPECT_FLOAT_EQ(e.brain->currentDamage, 0) << "a muscle's contact is not the brain's";
}

// The rows cover both conditions separately: the grabbable component without the right tag, and
// the tag without the component, must each fail to launch.
INSTANTIATE_TEST_SUITE_P(Hitters, GrabbableHitTest,
                         ::testing::Values(HitterCase{"crate", "Draggable", true, true},
                                           HitterCase{"untaggedGrabbable", "Untagged", true, false},
                                           HitterCase{"taggedPlainBox", "Draggable", false, false},
                                           HitterCase{"enemy", "Enemy", true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(EnemyTest, GrabbableHittingADeadEnemyDoesNothing) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  Node& prop = engine.createNode("Crate");
  prop.tag = "Draggable";
  auto& propCollider = prop.addComponent<BoxCollider>();
  prop.addComponent<Draggable>();
  frames();
  e.brain->onContactBegin(contact(20));
  Vector3 before = e.limbBody(1)->velocity();
  e.limbs[1]->getComponent<EnemyRagdollCollisions>()->onContactBegin(contact(3, {}, &propCollider));
  expectNear(e.limbBody(1)->velocity(), before);
}

// The prop meets both conditions for a launch, so only the relay's own check for a missing brain
// keeps this contact from calling into it.
TEST_F(EnemyTest, RelayWithoutBrainStaysInert) {
  Node& limb = engine.createNode("Limb");
  auto& relay = limb.addComponent<EnemyRagdollCollisions>();
  relay.Init(nullptr);
  EXPECT_FALSE(relay.initialized);
  Node& prop = engine.createNode("Crate");
  prop.tag = "Draggable";
  auto& propCollider = prop.addComponent<BoxCollider>();
  prop.addComponent<Draggable>();
  relay.onContactBegin(contact(3, {}, &propCollider));  // must not touch a missing brain
}

TEST_F(EnemyTest, HardHitInThePhysicsWorldKills) {
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  e.brain->maxDamage = 4;
  Node& ball = engine.createNode("Ball");
  // The ball flies at the height of the root's box. It has 3 - 0.3 - 0.1 = 2.6 units to cover,
  // about 0.09 s at speed 30, so the first frame of 1/60 s starts the brain well before the
  // impact.
  ball.setPosition({-3, 0.1f, 0});
  ball.addComponent<SphereCollider>().setRadius(0.1f);
  body(ball, 3).setVelocity({30, 0, 0});
  frames();
  step(20);
  EXPECT_TRUE(e.brain->isDead);
  EXPECT_EQ(e.death->plays.size(), 1u);
}

// Settling onto the level is no hit: a standing enemy takes damage and plays its hit feedback only
// once something other than the static level has acted on it. After that every contact counts,
// the ground's included.
enum class Before { Nothing, Caught, CaughtAndReleased, Dragged, Launched, HitByABody };

struct InPlayCase {
  const char* name;
  Before before;
  bool groundHits;  // whether the level's contacts that follow count
};

class InPlayTest : public EnemyTest, public ::testing::WithParamInterface<InPlayCase> {};

TEST_P(InPlayTest, TheLevelsContactsHitOnlyAnEnemyInPlay) {
  const InPlayCase& c = GetParam();
  EnemyRig e = enemy(nullptr, {0, 0, 0});
  frames();
  switch (c.before) {
    case Before::Nothing: break;
    // Only the flag is set here, without GetCaught, so being in play must follow from the flag
    // alone.
    case Before::Caught: e.brain->wasCaught = true; break;  // as the rope marks it
    case Before::CaughtAndReleased:
      e.brain->GetCaught(true);
      // The release clears the held flag, yet the enemy has to stay in play afterwards.
      e.brain->GetCaught(false);
      break;
    case Before::Dragged: e.brain->OnDrag(); break;
    // A zero force moves nothing, which shows that the call itself, not the motion, brings the
    // enemy into play.
    case Before::Launched: e.brain->LaunchEnemy({}, false, {}); break;
    case Before::HitByABody:
      e.brain->onContactBegin(contact(2));
      EXPECT_FLOAT_EQ(e.brain->currentDamage, 2) << "the body's touch is the first hit";
      EXPECT_EQ(e.hit->plays.size(), 1u);
      break;
  }
  // Damage and plays are compared as differences because HitByABody already has 2 damage and one
  // play. Its total after the two level contacts is 2 + 3 + 4 = 9, still under the limit of 10, so
  // it is alive for both.
  const float before = e.brain->currentDamage;
  const size_t hitsBefore = e.hit->plays.size();
  e.brain->onContactBegin(levelContact(3));
  e.brain->onContactBegin(levelContact(4));
  EXPECT_EQ(e.brain->inPlay(), c.groundHits) << c.name;
  EXPECT_FLOAT_EQ(e.brain->currentDamage - before, c.groundHits ? 7.0f : 0.0f) << c.name;
  EXPECT_EQ(e.hit->plays.size() - hitsBefore, c.groundHits ? 2u : 0u) << c.name;
  // However hard the level meets it, an enemy out of play does not die of it.
  e.brain->onContactBegin(levelContact(50));
  EXPECT_EQ(e.brain->isDead, c.groundHits) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlayTest,
                         ::testing::Values(InPlayCase{"Untouched", Before::Nothing, false},
                                           InPlayCase{"CaughtByTheArm", Before::Caught, true},
                                           InPlayCase{"CaughtAndReleased", Before::CaughtAndReleased, true},
                                           InPlayCase{"Dragged", Before::Dragged, true},
                                           InPlayCase{"Launched", Before::Launched, true},
                                           InPlayCase{"HitByABody", Before::HitByABody, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// In the physics world: an enemy dropped onto the ground at load takes nothing, and the same enemy
// flung against a wall of the level dies of it.
TEST_F(EnemyTest, SettlingTakesNothingAndAFlungEnemyStillDiesAgainstTheLevel) {
  Node& ground = engine.createNode("Ground");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0. The enemy's own box starts at
  // its root, which therefore drops from 0.6 to about 0.
  ground.setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().setSize({20, 1, 20});
  Node& wall = engine.createNode("Wall");
  wall.setPosition({4, 1, 0});
  wall.addComponent<BoxCollider>().setSize({1, 4, 20});
  EnemyRig e = enemy(nullptr, {0, 0.6f, 0});
  e.body->setVelocity({0, -8, 0});  // lands hard: above maxDamage, were it a hit
  frames();
  step(30);
  ASSERT_LT(e.root->position().y, 0.3f) << "it landed";
  EXPECT_FLOAT_EQ(e.brain->currentDamage, 0);
  EXPECT_TRUE(e.hit->plays.empty());
  EXPECT_FALSE(e.brain->isDead);
  // The launch does two things here: it brings the enemy into play and gives it speed 15, above
  // the limit of 10. The wall's near face is at x = 3.5, leaving the box 3.2 units to travel,
  // about 0.2 s.
  e.brain->LaunchEnemy({15, 0, 0}, false, {});
  step(30);
  EXPECT_TRUE(e.brain->isDead);
  EXPECT_EQ(e.death->plays.size(), 1u);
}

}  // namespace
}  // namespace ra::test
