// Followers: the smooth follower's three moments and its freezing, the delayed follower's ring
// (sizing, replay delay, the capacity floor, the text field), the average poser and the rotation
// copier.
#include <gtest/gtest.h>

#include "followers/Tesk_AveragePoser.h"
#include "followers/Tesk_RotationController.h"
#include "followers/Tesk_SmoothDelayedFollower.h"
#include "followers/Tesk_SmoothFollower.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"

namespace ra {
namespace {

constexpr float kDt = 0.02f;

struct FollowerTest : ::testing::Test {
  Engine engine;
  Node& target = engine.createNode("Target");
  Node& follower = engine.createNode("Follower");
  FollowerTest() { engine.time().fixedDeltaTime = kDt; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kDt);
  }
};

TEST_F(FollowerTest, SmoothFollowerFreezesToWorldZeroInEveryMode) {
  using Mode = Tesk_SmoothFollower::UpdateMode;
  for (Mode mode : {Mode::Update, Mode::FixedUpdate, Mode::LateUpdate}) {
    Node& n = engine.createNode("F");
    n.setPosition({0, 4, 0});
    auto& f = n.addComponent<Tesk_SmoothFollower>();
    f.Mode = mode;
    f.FollowObj = &target;
    f.FollowOffset = {1, 1, 0};
    f.FreezeY = true;
    f.CanFollow = true;
    target.setPosition({2, 7, -3});
    frames(120);
    EXPECT_NEAR(n.position().x, 3, 1e-3f) << int(mode);
    EXPECT_NEAR(n.position().y, 0, 1e-3f) << int(mode);  // world zero, not the start height
    EXPECT_NEAR(n.position().z, -3, 1e-3f) << int(mode);
    n.destroy();
    frames(1);
  }
}

TEST_F(FollowerTest, SmoothFollowerMovesAtItsMomentOnly) {
  using Mode = Tesk_SmoothFollower::UpdateMode;
  auto& f = follower.addComponent<Tesk_SmoothFollower>();
  f.FollowObj = &target;
  f.CanFollow = true;
  target.setPosition({10, 0, 0});
  // Physics steps: 99 % of the way per step, from the point of the latest frame.
  f.Mode = Mode::FixedUpdate;
  frames(1);  // the first frame's point; its physics step came before it
  float x0 = follower.position().x;
  frames(1);
  EXPECT_NEAR(follower.position().x, x0 + (10 - x0) * 0.99f, 1e-4f);
  // Each frame: a damped step of five frame times, not a snap.
  follower.setPosition({});
  f.Mode = Mode::Update;
  frames(1);
  EXPECT_GT(follower.position().x, 0.1f);
  EXPECT_LT(follower.position().x, 9);
}

TEST_F(FollowerTest, SmoothFollowerOffKeepsTrackingAndSnapsWhenSwitchedOnLate) {
  auto& f = follower.addComponent<Tesk_SmoothFollower>();
  f.Mode = Tesk_SmoothFollower::UpdateMode::LateUpdate;
  f.FollowObj = &target;
  target.setPosition({4, 5, 6});
  frames(3);
  EXPECT_EQ(follower.position(), Vector3::zero());
  EXPECT_EQ(f.toFollowPos, (Vector3{4, 5, 6}));
  f.CanFollow = true;
  frames(1);
  EXPECT_NEAR((follower.position() - Vector3{4, 5, 6}).length(), 0, 1e-5f);
}

TEST_F(FollowerTest, SmoothFollowerWithoutTargetStays) {
  auto& f = follower.addComponent<Tesk_SmoothFollower>();
  f.CanFollow = true;
  follower.setPosition({1, 2, 3});
  for (auto mode : {Tesk_SmoothFollower::UpdateMode::Update, Tesk_SmoothFollower::UpdateMode::FixedUpdate,
                    Tesk_SmoothFollower::UpdateMode::LateUpdate}) {
    f.Mode = mode;
    frames(3);
    EXPECT_EQ(follower.position(), (Vector3{1, 2, 3}));
  }
}

struct DelayedTest : FollowerTest {
  Tesk_SmoothDelayedFollower& d = follower.addComponent<Tesk_SmoothDelayedFollower>();
  DelayedTest() {
    d.CanFollow = true;
    d.FollowSpeed = 1;  // straight to the replayed pose
    d.SmoothFactor = 0;
  }
  /// Frames in which the target moves one unit along x per frame, starting from x = start.
  void walk(int n, float& x) {
    for (int i = 0; i < n; ++i) {
      target.setPosition({x, 0, 0});
      engine.frame(kDt);
      x += 1;
    }
  }
};

TEST_F(DelayedTest, RingIsSizedFromTheFrameRateAndReplaysThePoseFramesEarlier) {
  d.AssignToFollowObject(&target);
  EXPECT_FALSE(d.initialized);
  frames(2);  // two physics steps
  ASSERT_TRUE(d.initialized);
  EXPECT_NEAR(d.fps, 50, 1e-3f);
  EXPECT_EQ(d.bufferSize, 25);  // 0.5 s at 0.02 s per frame
  float x = 1;
  walk(24, x);  // the fill phase: nothing moves
  EXPECT_EQ(follower.position(), Vector3::zero());
  EXPECT_EQ(int(d.trackerPoses.size()), 25);
  walk(10, x);
  // Last frame the target stood at x - 1; the pose replayed is 24 frames older.
  EXPECT_NEAR(follower.position().x, (x - 1) - 24, 1e-4f);
}

TEST_F(DelayedTest, CapacityNeverFallsBelowOne) {
  struct Case {
    float delay;
    int capacity;
  } cases[] = {{0.001f, 1}, {0, 1}, {-2, 1}, {0.03f, 2}};
  for (const Case& c : cases) {
    d.delayTime = c.delay;
    d.AssignToFollowObject(&target);
    frames(2);
    EXPECT_EQ(d.bufferSize, c.capacity) << c.delay;
    float x = 100;
    walk(c.capacity + 2, x);
    // Capacity 1 reads back the pose it has just written: the live target.
    EXPECT_NEAR(follower.position().x, (x - 1) - float(c.capacity - 1), 1e-4f) << c.delay;
  }
}

TEST_F(DelayedTest, DelayFromTextRebuildsTheRingOrKeepsItOnBadText) {
  Node& ui = engine.createNode("Field");
  auto& field = ui.addComponent<InputField>();
  d.AssignToFollowObject(&target);
  frames(2);
  struct Case {
    const char* text;
    float delay;
    int capacity;
  } cases[] = {{"0.2", 0.2f, 10},  {"abc", 0.2f, 10}, {"", 0.2f, 10},     {"1.5x", 0.2f, 10},
               {" 0.1 ", 0.1f, 5}, {"inf", 0.1f, 5},  {"-inf", 0.1f, 5},  {"nan", 0.1f, 5},
               {"1e999", 0.1f, 5}, {"+0.2", 0.2f, 10}};
  for (const Case& c : cases) {
    float x = 0;
    walk(3, x);
    const size_t before = d.trackerPoses.size();
    LogCapture log;
    field.setText(c.text);
    d.resetPositionBufferSize(&field);
    EXPECT_FLOAT_EQ(d.delayTime, c.delay) << c.text;
    EXPECT_EQ(d.bufferSize, c.capacity) << c.text;
    const std::string text = c.text;
    bool refused = text != "0.2" && text != " 0.1 " && text != "+0.2";
    EXPECT_EQ(d.trackerPoses.size(), refused ? before : 1u) << c.text;
    EXPECT_EQ(log.contains("is not a number"), refused) << c.text;
  }
}

TEST_F(FollowerTest, AveragePoserSitsOnTheGroundBetweenItsItems) {
  auto& a = follower.addComponent<Tesk_AveragePoser>();
  follower.setPosition({9, 9, 9});
  frames(1);
  EXPECT_EQ(follower.position(), (Vector3{9, 9, 9}));  // empty list: nothing
  Node& b = engine.createNode("B");
  target.setPosition({0, 5, 0});
  b.setPosition({2, 1, 4});
  a.PosItems = {&target, &b};
  frames(1);
  EXPECT_EQ(follower.position(), (Vector3{1, 0, 2}));
}

TEST_F(FollowerTest, RotationControllerCopiesTheWorldRotation) {
  auto& r = follower.addComponent<Tesk_RotationController>();
  follower.setEulerAngles({0, 10, 0});
  frames(1);
  EXPECT_NEAR(follower.eulerAngles().y, 10, 1e-3f);  // no target: untouched
  Node& parent = engine.createNode("Parent");
  parent.setEulerAngles({0, 90, 0});
  Node& child = parent.createChild("Child");
  child.setLocalRotation(Quaternion::euler(30, 0, 0));
  r.toFollowRotator = &child;
  frames(1);
  EXPECT_NEAR(Quaternion::angle(follower.rotation(), child.rotation()), 0, 1e-2f);
}

}  // namespace
}  // namespace ra
