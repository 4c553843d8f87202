// Two-bone IK math and the arm IK component on top of an animated pose.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ragdoll/FullBodyIk.h"
#include "platform/ragdoll/TwoBoneIk.h"

namespace ra {
namespace {

TEST(TwoBoneIk, ReachesKeepsLengthsAndBendsTowardThePole) {
  // A straight arm hanging down with two bones of length 1, so its reach is 2. The goal (1, -1, 0)
  // is about 1.41 away and can be met, (3, -3, 0) is about 4.24 away and cannot, and (0, -2, 0)
  // lies exactly at full reach and still counts as reached.
  Vector3 root{0, 0, 0}, mid{0, -1, 0}, end{0, -2, 0};
  struct Case {
    Vector3 goal, pole;
    bool reachable;
  } cases[] = {
      {{1, -1, 0}, {0, 0, 5}, true}, {{0, -0.5f, 0}, {1, 0, 0}, true}, {{1.2f, 0.8f, 0.3f}, {0, 0, -1}, true},
      {{0, 5, 0}, {0, 0, 1}, false}, {{3, -3, 0}, {0, 0, 1}, false},   {{0, -2, 0}, {0, 0, 1}, true},
  };
  for (const Case& k : cases) {
    TwoBoneIkResult r = solveTwoBoneIk(root, mid, end, k.goal, k.pole);
    Vector3 elbow = r.upperDelta * (mid - root) + root;
    // The lower delta applies on top of the upper one: the upper rotation about the root carries
    // the hand along first, then the lower rotation turns it about the new elbow. Swapping the two
    // would give another hand position.
    Vector3 hand = r.lowerDelta * (r.upperDelta * (end - root) + root - elbow) + elbow;
    EXPECT_NEAR(Vector3::distance(elbow, r.elbow), 0, 1e-4f);
    EXPECT_NEAR(Vector3::distance(hand, r.hand), 0, 1e-4f);
    EXPECT_NEAR(Vector3::distance(root, elbow), 1, 1e-4f);
    EXPECT_NEAR(Vector3::distance(elbow, hand), 1, 1e-4f);
    EXPECT_EQ(r.reached, k.reachable);
    if (k.reachable) {
      EXPECT_LT(Vector3::distance(hand, k.goal), 1e-3f);
    } else {
      EXPECT_NEAR(Vector3::distance(root, hand), 2, 1e-4f);         // fully extended ...
      EXPECT_LT(Vector3::angle(hand - root, k.goal - root), 0.1f);  // ... toward the goal
    }
    Vector3 dir = (hand - root).normalized();
    Vector3 bend = Vector3::projectOnPlane(elbow - root, dir);
    // A straight arm has its elbow on the line from root to hand, so there is no bend direction to
    // compare with the pole.
    if (bend.length() > 1e-3f) {
      // Only the parts of elbow and pole perpendicular to the arm's line count. For the goal (0,
      // -0.5, 0) with the pole at (1, 0, 0) the line runs straight down, so the elbow must come
      // out on the +x side.
      EXPECT_GT(Vector3::dot(bend, Vector3::projectOnPlane(k.pole - root, dir)), 0) << "elbow toward pole";
    }
  }
}

struct IkFixture : ::testing::Test {
  Engine engine;
  Node& body = engine.createNode("Body");
  Node& shoulder = body.createChild("RightUpperArm");
  Node& elbow = shoulder.createChild("RightLowerArm");
  Node& hand = elbow.createChild("RightHand");
  Node& goal = engine.createNode("Goal");
  Node& pole = engine.createNode("Pole");
  FullBodyIk* ik = nullptr;
  void SetUp() override {
    shoulder.setLocalPosition({0.2f, 1.4f, 0});
    elbow.setLocalPosition({0, -0.3f, 0});
    hand.setLocalPosition({0, -0.28f, 0});
    // Level with the resting elbow and one unit behind it, so the arm bends toward -z.
    pole.setPosition({0.2f, 1.1f, -1});
    ik = &body.addComponent<FullBodyIk>();
    ik->upperArm = shoulder;
    ik->forearm = elbow;
    ik->hand = hand;
    ik->goal = goal;
    ik->pole = pole;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1 / 60.0f);
  }
};

TEST_F(IkFixture, HandReachesAReachableGoal) {
  // About 0.42 from the shoulder, and the second goal about 0.46, both within the arm's 0.58.
  goal.setPosition({0.6f, 1.5f, 0.1f});
  frames(1);
  EXPECT_LT(Vector3::distance(hand.position(), goal.position()), 0.01f);
  goal.setPosition({0.3f, 1.0f, -0.2f});  // the goal moves: the next frame follows
  frames(1);
  EXPECT_LT(Vector3::distance(hand.position(), goal.position()), 0.01f);
}

TEST_F(IkFixture, ArmStretchesFullyTowardAnUnreachableGoal) {
  goal.setPosition({5, 3, 0});
  frames(1);
  Vector3 s = shoulder.position();
  // The two bones, 0.3 and 0.28, laid end to end.
  EXPECT_NEAR(Vector3::distance(s, hand.position()), 0.58f, 1e-3f);
  EXPECT_LT(Vector3::angle(hand.position() - s, goal.position() - s), 0.5f);
}

TEST_F(IkFixture, DisabledIkLeavesTheAnimatedPose) {
  auto clip = AnimationClip::fromJson(
      {{"loop", true},
       {"tracks",
        {{{"node", "RightUpperArm"},
          {"rotation", {{{"time", 0}, {"euler", {-20, 0, 30}}}, {{"time", 1}, {"euler", {0, 0, 60}}}}}},
         {{"node", "RightLowerArm"}, {"rotation", {{{"time", 0}, {"euler", {-40, 0, 0}}}}}}}}},
      "arm");
  ASSERT_TRUE(clip.ok());
  // One looping state plays the clip. The upper arm turns over one second while the forearm holds
  // a single key, so the upper arm check depends on the sampled time and the forearm check does
  // not.
  auto controller = std::make_shared<AnimatorController>();
  controller->defaultState = "Idle";
  controller->states.push_back({"Idle", std::make_shared<const AnimationClip>(*clip), 1});
  auto& anim = body.addComponent<Animator>();
  anim.setController(controller);
  goal.setPosition({0.6f, 1.5f, 0.1f});
  frames(10);
  EXPECT_LT(Vector3::distance(hand.position(), goal.position()), 0.01f);
  ik->setEnabled(false);
  // At once, before any animator pass: the arm shows the animation of the last frame again.
  float t = clip->wrapTime(anim.stateTime());
  EXPECT_LT(Quaternion::angle(shoulder.localRotation(), clip->tracks[0].sampleRotation(t)), 0.01f);
  EXPECT_LT(Quaternion::angle(elbow.localRotation(), clip->tracks[1].sampleRotation(t)), 0.01f);
  // The animator keeps running without the IK, so the expected pose has to be sampled again at the
  // new state time.
  frames(7);
  t = clip->wrapTime(anim.stateTime());
  EXPECT_LT(Quaternion::angle(shoulder.localRotation(), clip->tracks[0].sampleRotation(t)), 0.01f);
  EXPECT_LT(Quaternion::angle(elbow.localRotation(), clip->tracks[1].sampleRotation(t)), 0.01f);
}

// No animator rewrites the arm each frame here, so the rest pose can only come back if the
// component puts back the rotations it started from. The fixture never rotates the elbow, which is
// why identity is expected there.
TEST_F(IkFixture, WithoutAnimatorDisablingRestoresTheInputPose) {
  Quaternion rest = shoulder.localRotation();
  goal.setPosition({0.6f, 1.5f, 0.1f});
  frames(5);  // repeated solves start from the input pose each time, not from the last result
  EXPECT_LT(Vector3::distance(hand.position(), goal.position()), 0.01f);
  ik->setEnabled(false);
  EXPECT_LT(Quaternion::angle(shoulder.localRotation(), rest), 1e-3f);
  EXPECT_LT(Quaternion::angle(elbow.localRotation(), Quaternion::identity()), 1e-3f);
}

}  // namespace
}  // namespace ra
