// The built humanoid as an active ragdoll on a floor: standing, going limp, coming back, taking
// velocity changes and being dragged by its root.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ragdoll/HumanoidBuilder.h"
#include "platform/ragdoll/Puppet.h"

namespace ra {
namespace {

constexpr int kRootLayer = 8, kMuscleLayer = 9;

struct PuppetFixture : ::testing::Test {
  Engine engine;
  Humanoid h;
  void SetUp() override {
    PhysicsSettings ps;
    // The root body and the muscles overlap, so with their layers colliding they would push each
    // other apart. The setting is applied before the humanoid is built, because the builder warns
    // when the two layers collide.
    ps.setLayersCollide(kRootLayer, kMuscleLayer, false);
    engine.subsystem<PhysicsWorld>().setSettings(ps);
    Node& floor = engine.createNode("Floor");
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0.
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({20, 1, 20});
    HumanoidSettings s;
    s.rootLayer = kRootLayer;
    s.muscleLayer = kMuscleLayer;
    h = buildHumanoid(engine.createNode("Enemy"), s);
  }
  // Steps whole frames of 0.02 s. Adding 0.5 before the cast rounds to the nearest count, so 0.2 s
  // gives 10 frames even if the float division lands just below 10.
  void seconds(float t) {
    for (int i = 0, n = int(t / 0.02f + 0.5f); i < n; ++i) engine.frame(0.02f);
  }
  // How far the simulated head has strayed from the pose it should hold; small while standing,
  // large once the body has fallen.
  float headError() const {
    return Vector3::distance(h.muscle("Head")->position(), h.target("Head")->position());
  }
  float meanError() const {
    float sum = 0;
    for (const Muscle& m : h.puppet->muscles)
      sum += Vector3::distance(m.node->position(), m.target->position());
    return sum / float(h.puppet->muscles.size());
  }
  // Applied as a velocity change, so the push is the same whatever the head weighs.
  void nudge(Vector3 dv) {
    h.muscle("Head")->getComponent<RigidBody>()->addForce(dv, ForceMode::VelocityChange);
  }
};

TEST_F(PuppetFixture, BuildsElevenMusclesWithTargetsAndFaces) {
  ASSERT_EQ(h.puppet->muscles.size(), 11u);
  for (const Muscle& m : h.puppet->muscles) {
    ASSERT_TRUE(m.node && m.target && m.joint) << m.name;
    EXPECT_EQ(m.target->name, m.name);
    EXPECT_LT(Vector3::distance(m.node->position(), m.target->position()), 1e-4f) << m.name;
  }
  EXPECT_TRUE(h.target("LeftHand") && h.target("RightHand"));
  ASSERT_EQ(h.faces.size(), 5u);
  for (const HumanoidFace& f : h.faces) {
    EXPECT_TRUE(h.muscle("Head")->isAncestorOf(*f.eyes));
    // Of the five faces only the Normal one starts visible; the others are built but switched off.
    EXPECT_EQ(f.eyes->activeSelf(), f.expression == "Normal");
    EXPECT_EQ(f.mouth->activeSelf(), f.expression == "Normal");
  }
}

TEST_F(PuppetFixture, AliveAtFullWeightStandsForTenSeconds) {
  nudge({0.5f, 0, 0.5f});
  float worst = 0;
  for (int s = 0; s < 10; ++s) {
    seconds(1);
    // The head is sampled at the end of each second, and the largest of the ten errors must stay
    // within bounds.
    worst = std::max(worst, headError());
  }
  EXPECT_LT(worst, 0.1f);
  EXPECT_GT(h.muscle("Head")->position().y, 1.4f);
}

// The parameter picks the way to go limp: true sets the Dead state, false keeps the state and
// drops both weights to zero. Either one alone must be enough.
struct LimpCase : PuppetFixture, ::testing::WithParamInterface<bool> {};

TEST_P(LimpCase, ZeroWeightsOrDeadFallLimpWithinASecond) {
  seconds(0.2f);
  if (GetParam())
    h.puppet->setState(PuppetState::Dead);
  else
    h.puppet->setWeights(0, 0);
  nudge({0.5f, 0, 0.5f});
  seconds(1);
  EXPECT_GT(headError(), 0.25f);
}
INSTANTIATE_TEST_SUITE_P(DeadOrWeightless, LimpCase, ::testing::Bool());

TEST_F(PuppetFixture, DeadThenAliveComesBackTowardThePose) {
  h.puppet->setState(PuppetState::Dead);
  nudge({1, 0, 1});
  seconds(1.5f);
  float limp = meanError();
  // The recovery limits below are fractions of this error, so they mean something only if the body
  // really collapsed. With a limp error of 0.5, for example, the mean must come back under 0.15.
  ASSERT_GT(limp, 0.1f);
  h.puppet->setState(PuppetState::Alive);
  seconds(2);
  EXPECT_LT(meanError(), 0.3f * limp);
  EXPECT_LT(headError(), 0.1f);
  h.puppet->setState(PuppetState::Dead);  // and again: switching is repeatable
  nudge({1, 0, 1});
  seconds(1.5f);
  EXPECT_GT(meanError(), 0.5f * limp);
  h.puppet->setState(PuppetState::Alive);
  seconds(2);
  EXPECT_LT(headError(), 0.1f);
}

TEST_F(PuppetFixture, VelocityChangeOnEveryMuscleMovesTheBodyMassIndependently) {
  PhysicsSettings weightless = engine.subsystem<PhysicsWorld>().settings();
  // Gravity of 9.81 would add about 0.2 m/s in the single 0.02 s step measured below, more than
  // the 0.15 tolerance.
  weightless.gravity = {};
  engine.subsystem<PhysicsWorld>().setSettings(weightless);
  seconds(0.2f);
  h.puppet->setState(PuppetState::Dead);
  Vector3 dv{6, 3, 0};
  std::vector<Vector3> before;
  Vector3 rootBefore = h.rootBody->velocity();
  // Velocities are recorded for the whole body before the first push, so that each later
  // difference is due to the push and the step alone.
  for (const Muscle& m : h.puppet->muscles) before.push_back(m.body()->velocity());
  h.rootBody->addForce(dv, ForceMode::VelocityChange);
  // The root and every muscle get the same change, so the joints see no relative motion to resist
  // and light and heavy parts should gain the same speed.
  for (const Muscle& m : h.puppet->muscles) m.body()->addForce(dv, ForceMode::VelocityChange);
  seconds(0.02f);
  Vector3 g;
  for (size_t i = 0; i < before.size(); ++i) {
    const Muscle& m = h.puppet->muscles[i];
    EXPECT_LT(Vector3::distance(m.body()->velocity(), before[i] + dv + g), 0.15f)
        << m.name << " " << m.body()->mass();
  }
  EXPECT_LT(Vector3::distance(h.rootBody->velocity(), rootBefore + dv + g), 0.15f);
}

TEST_F(PuppetFixture, KinematicRootDragsTheLimpBodyAfterIt) {
  seconds(0.2f);
  h.puppet->setState(PuppetState::Dead);
  h.rootBody->setKinematic(true);
  Vector3 start = h.root->position();
  for (int i = 1; i <= 100; ++i) {  // up and to the side at 2 m/s
    // Each target is computed from the start, so no error builds up over the steps. Step 100 lies
    // 4 m to the side and 2 m up, hence the 3.9 m expected of the root.
    h.rootBody->movePosition(start + Vector3{0.04f, 0.02f, 0} * float(i));
    seconds(0.02f);
  }
  Vector3 root = h.root->position();
  EXPECT_GT(root.x, start.x + 3.9f);
  Vector3 pelvis = h.muscle("Pelvis")->position();
  EXPECT_LT(Vector3::distance(pelvis, h.target("Pelvis")->position()), 0.08f);  // carried by the fixed joint
  for (const Muscle& m : h.puppet->muscles) {
    EXPECT_GT(m.node->position().x, start.x + 3) << m.name;                    // the whole body came along
    EXPECT_LT(Vector3::distance(m.node->position(), pelvis), 1.2f) << m.name;  // and stayed together
  }
  // Hanging from the root, the limp legs trail below and behind the pelvis.
  EXPECT_LT(h.muscle("LeftLowerLeg")->position().y, pelvis.y);
}

TEST_F(PuppetFixture, AliveMusclesFollowTheAnimation) {
  // The animator sits on the skeleton, which holds the target pose. The muscles are moved only by
  // physics, so the arm check shows that they follow the targets.
  h.animator = &h.skeleton->addComponent<Animator>();
  registerAnimTypes();
  LoadContext ctx("test");
  auto controller = loadAssetFile<AnimatorController>("anim/enemy.controller.json", ctx);
  ASSERT_TRUE(controller) << ctx.errorText();
  h.animator->setController(controller);
  seconds(0.5f);
  h.animator->setTrigger("hasGun");
  seconds(1.5f);
  Node* arm = h.muscle("RightLowerArm");
  EXPECT_LT(Vector3::distance(arm->position(), h.target("RightLowerArm")->position()), 0.08f);
  EXPECT_GT(arm->position().z, 0.15f);  // the gun arm is raised forward
}

TEST_F(PuppetFixture, DrivesStayFiniteWhenTheTargetJumpsFar) {
  seconds(0.2f);
  h.skeleton->setLocalPosition({50, 0, 0});  // a teleported target must not fling the body
  seconds(0.1f);
  for (const Muscle& m : h.puppet->muscles) {
    EXPECT_TRUE(m.body()->velocity().isFinite());
    // At an acceleration of 250 a body gains 25 m/s in 0.1 s; with 5 to spare the limit is 30.
    EXPECT_LT(m.body()->velocity().length(), 0.1f * 250 + 5) << m.name;  // clamped acceleration
  }
  h.skeleton->setLocalPosition({0, 0, 0});
  // With the target back in place, the body gets three seconds to recover from the pull and stand
  // again.
  seconds(3);
  EXPECT_LT(headError(), 0.1f);
}

TEST(HumanoidBuilder, WarnsWhenRootAndMusclesCollide) {
  Engine engine;
  engine.subsystem<PhysicsWorld>();
  // The capture has to exist before the build, since the warning is logged during it.
  LogCapture log;
  buildHumanoid(engine.createNode("Enemy"), {});
  // Default layers are used here, without the fixture's exclusion. One warning is expected for the
  // whole body, not one for each muscle.
  EXPECT_EQ(log.count("collides with muscleLayer"), 1);
}

}  // namespace
}  // namespace ra
