#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace ra::test {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, BeginReportsPreSolveImpactSpeed) {
  // 5 kg dropped so that its bottom falls 10 m: it meets the floor at sqrt(2 g h).
  Node& f = floor(0);
  auto& floorLog = f.addComponent<Recorder>();
  Node& b = box("Crate", {0, 10.5f, 0}, 5);
  auto& log = b.addComponent<Recorder>();
  step(120);
  ASSERT_EQ(log.count("begin"), 1);
  float expected = std::sqrt(2 * 9.81f * 10);
  EXPECT_NEAR(log.log[0].relativeVelocity.length(), expected, expected * 0.02f);
  EXPECT_LT(log.log[0].relativeVelocity.y, 0) << "this body's velocity minus the floor's";
  EXPECT_GT(log.log[0].points, 0u);
  ASSERT_EQ(floorLog.count("begin"), 1);
  EXPECT_EQ(floorLog.log[0].other, "Crate");
  EXPECT_GT(floorLog.log[0].relativeVelocity.y, 0);
}

// The end of a contact reports the impact it began with, not the (resting) motion of its last step.
TEST_F(ContactTest, ALongContactEndsWithTheRelativeVelocityItBeganWith) {
  floor(0);
  Node& b = box("Crate", {0, 3.5f, 0}, 2);
  auto& log = b.addComponent<Recorder>();
  step(120);  // falls, lands and rests on the floor for many steps
  ASSERT_EQ(log.count("begin"), 1);
  ASSERT_EQ(log.count("end"), 0);
  const Vector3 began = log.log[0].relativeVelocity;
  ASSERT_LT(began.y, -3) << "the landing speed, not a resting contact";
  b.getComponent<RigidBody>()->setKinematic(true);
  b.setPosition({0, 6, 0});
  step(3);
  ASSERT_EQ(log.count("end"), 1);
  const Vector3 ended = log.log.back().relativeVelocity;
  EXPECT_EQ(ended.x, began.x);
  EXPECT_EQ(ended.y, began.y);
  EXPECT_EQ(ended.z, began.z);
}

TEST_F(ContactTest, BeginAndEndBalanceIncludingDeactivationDuringContact) {
  Node& f = floor(0);
  auto& floorLog = f.addComponent<Recorder>();
  Node& a = box("A", {0, 0.6f, 0});
  Node& c = box("C", {3, 0.6f, 0});
  auto& logA = a.addComponent<Recorder>();
  auto& logC = c.addComponent<Recorder>();
  step(10);
  ASSERT_EQ(logA.count("begin"), 1);
  ASSERT_EQ(logC.count("begin"), 1);
  // Lifted away: the contact ends once.
  c.getComponent<RigidBody>()->setKinematic(true);
  c.setPosition({3, 5, 0});
  step(3);
  EXPECT_EQ(logC.count("end"), 1);
  // Deactivated while touching: the pair ends once, for the floor; the inactive node hears no end.
  a.setActive(false);
  step(3);
  EXPECT_EQ(logA.count("end"), 0);
  EXPECT_EQ(floorLog.count("begin"), 2);
  EXPECT_EQ(floorLog.count("end"), 2);
  // Back in the world with its state: a new begin, balanced again after it is removed for good.
  a.setActive(true);
  step(3);
  EXPECT_EQ(logA.count("begin"), 2);
  a.destroy();
  step(3);
  EXPECT_EQ(floorLog.count("begin"), 3);
  EXPECT_EQ(floorLog.count("end"), 3);
  EXPECT_EQ(world.touchingPairCount(), 0u);
}

TEST_F(ContactTest, TriggerEnterExitWithKinematicTrigger) {
  Node& target = sphere("Target", {5, 0, 0}, 0.5f);  // static: the trigger's body makes the pair count
  auto& targetLog = target.addComponent<Recorder>();
  Node& probe = engine.createNode("Probe");
  auto& sc = probe.addComponent<SphereCollider>();
  sc.setTrigger(true);
  auto& rb = probe.addComponent<RigidBody>();
  rb.setKinematic(true);
  auto& probeLog = probe.addComponent<Recorder>();
  for (int i = 0; i <= 10; ++i) {
    probe.setPosition({float(i), 0, 0});
    step(1);
  }
  EXPECT_EQ(probeLog.count("enter"), 1);
  EXPECT_EQ(probeLog.count("exit"), 1);
  EXPECT_EQ(targetLog.count("enter"), 1);
  EXPECT_EQ(targetLog.count("exit"), 1);
  EXPECT_EQ(probeLog.log[0].other, "Target");
  EXPECT_EQ(targetLog.log[0].other, "Probe");
  EXPECT_EQ(probeLog.count("begin"), 0) << "triggers do not report contacts";
}

TEST_F(ContactTest, KinematicBodyPushesAlongItsDisplacement) {
  floor(0);
  Node& ball = box("Ball", {0, 0.5f, 0});
  Node& pusher = box("Pusher", {-1.2f, 0.5f, 0});
  pusher.getComponent<RigidBody>()->setKinematic(true);
  auto& log = ball.addComponent<Recorder>();
  step(5);
  for (int i = 0; i < 5; ++i) {
    pusher.translate({0.1f, 0, 0});
    step(1);
  }
  ASSERT_GE(log.count("begin"), 2);
  EXPECT_GT(ball.position().x, 0.05f);
  EXPECT_LT(ball.position().x, 1.0f);
}

// Several pairs at once: two crates lifted off the floor while two new ones land, the rest resting
// on. Each changed pair reports once, the resting ones never again, an end carries the points the
// pair last had, and within one step the floor hears the ends before the begins.
TEST_F(ContactTest, PairsChangingTogetherEachReportOnceEndsBeforeBegins) {
  Node& f = floor(0);
  auto& floorLog = f.addComponent<Recorder>();
  std::vector<Node*> crates;
  for (int i = 0; i < 5; ++i) crates.push_back(&box("Crate" + std::to_string(i), {float(i) * 2, 0.5f, 0}));
  step(10);
  ASSERT_EQ(floorLog.count("begin"), 5);
  floorLog.log.clear();
  box("New0", {-2, 0.5f, 0});
  box("New1", {10, 0.5f, 0});
  for (int i : {1, 3}) {
    crates[size_t(i)]->getComponent<RigidBody>()->setKinematic(true);
    crates[size_t(i)]->setPosition({float(i) * 2, 6, 0});
  }
  for (int s = 0; s < 5; ++s) {
    size_t from = floorLog.log.size();
    step(1);
    bool begun = false;
    for (size_t k = from; k < floorLog.log.size(); ++k) {
      if (floorLog.log[k].what == "begin") begun = true;
      EXPECT_FALSE(begun && floorLog.log[k].what == "end") << "an end after a begin in step " << s;
    }
  }
  std::vector<std::string> ended, begun;
  for (const auto& e : floorLog.log) {
    (e.what == "end" ? ended : begun).push_back(e.other);
    if (e.what == "end") {
      EXPECT_GT(e.points, 0u) << e.other << " ended without its last points";
    }
  }
  std::sort(ended.begin(), ended.end());
  std::sort(begun.begin(), begun.end());
  EXPECT_EQ(ended, (std::vector<std::string>{"Crate1", "Crate3"}));
  EXPECT_EQ(begun, (std::vector<std::string>{"New0", "New1"}));
  EXPECT_EQ(world.touchingPairCount(), 5u);
}

}  // namespace ra::test
