// The rope arm in the tutorial as a player uses it: a fast swing of a caught enemy, a flick that
// sends it off the world, a long hold at the screen's corner, and walls around an enemy and in
// the way of a dragged crate. Each case is a plain finger script of screen positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "PlayFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/Puppet.h"
#include "rope/Draggable.h"

namespace ra::test {
namespace {

constexpr int kTutorial = 1;
constexpr float kPi = 3.14159265f;

Vector3 torsoOf(EnemyBrain& e) { return e.rb->position() + Vector3{0, 0.9f, 0}; }

/// All bodies of the enemy: root and muscles.
std::vector<RigidBody*> bodiesOf(EnemyBrain& e) {
  std::vector<RigidBody*> out{e.rb.get()};
  for (const Muscle& m : e.pm->muscles)
    if (RigidBody* b = m.body(); b && b != e.rb.get()) out.push_back(b);
  return out;
}

Vector3 massVelocity(const std::vector<RigidBody*>& bodies) {
  Vector3 p;
  float m = 0;
  for (RigidBody* b : bodies) {
    p += b->velocity() * b->mass();
    m += b->mass();
  }
  return p / m;
}

// A caught enemy swung in fast circles keeps its joints closed, and let go at speed the whole
// ragdoll leaves with the launch velocity (1.05 times the finger's), not its limbs' carried speed.
TEST(ArmPlay, ASwungEnemyKeepsItsJointsClosedAndLeavesAsOneBody) {
  PlayRun run("swing", kTutorial);
  ASSERT_TRUE(run.start());
  EnemyBrain& e = *run.enemy();
  ASSERT_TRUE(run.grab(torsoOf(e)));
  std::vector<Joint*> joints;
  for (const Muscle& m : e.pm->muscles)
    if (Joint* j = m.joint.get()) joints.push_back(j);
  ASSERT_GE(joints.size(), 10u);

  // Two turns a second on a 250-pixel circle: about 3000 pixels a second, a quick flick; high
  // enough that the enemy meets nothing (a hit could kill it mid-swing).
  const Vector2 centre = run.screenOf(torsoOf(e) + Vector3{-1.0f, 4.5f, 0});
  Vector2 finger;
  float largestGap = 0;
  for (int i = 0; i <= 60; ++i) {
    float a = float(i) * (2 * kPi / 25);
    finger = centre + Vector2{std::cos(a) * 250, std::sin(a) * 250};
    run.moveTo(finger);
    run.frame();
    for (Joint* j : joints) largestGap = std::max(largestGap, j->anchorGap());
  }
  RecordProperty("largest_joint_gap_mm", int(std::lround(largestGap * 1000)));
  std::printf("largest joint gap during the swing: %.1f mm\n", double(largestGap) * 1000);
  EXPECT_LT(largestGap, 0.03f) << "world units; a head is about 0.3";

  const Vector3 force = run.arm()->releaseVelocity();
  ASSERT_GT(force.length(), 5.0f);
  run.lift(finger);
  run.frame();
  const auto bodies = bodiesOf(e);
  for (RigidBody* b : bodies)
    EXPECT_LT(Vector3::distance(b->velocity(), force), 0.05f * force.length()) << b->node().name;
  run.frames(3);
  float ratio = massVelocity(bodies).length() / force.length();
  std::printf("ragdoll speed after release: %.2f x the launch velocity\n", double(ratio));
  EXPECT_GT(ratio, 0.8f);
  EXPECT_LT(ratio, 1.2f);
}

// A flick hard enough to send the enemy off the world kills it as damage would: the level ends.
TEST(ArmPlay, AnEnemyFlungOffTheWorldDiesAndTheLevelEnds) {
  PlayRun run("flick", kTutorial);
  ASSERT_TRUE(run.start());
  EnemyBrain& e = *run.enemy();
  ASSERT_TRUE(run.grab(torsoOf(e)));
  Vector2 finger = run.screenOf(torsoOf(e));
  for (int i = 0; i < 4; ++i) {
    finger = finger + Vector2{-250, 450};
    run.moveTo(finger);
    run.frame();
  }
  LogCapture log;
  run.lift(finger);
  for (int i = 0; i < 50 * 20 && !e.isDead; ++i) run.frame();
  EXPECT_TRUE(e.isDead);
  EXPECT_TRUE(run.roster()->AliveEnemyBrains.empty());
  EXPECT_TRUE(log.contains("onLevelEnded"));
  for (const LogCapture::Line& l : log.lines()) EXPECT_NE(l.kind, LogKind::Error) << l.message;
}

// The finger held still at the top-right corner, far beyond the arm's reach: the tip stays within
// reach, the rope within its stretch limit, and the taut arm does not shimmer.
TEST(ArmPlay, ATautArmHeldStillAtTheCornerStaysWithinReachAndIsStill) {
  PlayRun run("corner", kTutorial);
  ASSERT_TRUE(run.start());
  run.press({1070, 1910});
  run.frames(150);
  // A camera that follows the arm moves the finger's world point; wait until it has settled.
  Node& cam = TeskUtilities::MainCamera()->node();
  for (int still = 0, i = 0; still < 20 && i < 1000; ++i) {
    Vector3 c = cam.position();
    run.frame();
    still = Vector3::distance(c, cam.position()) < 1e-5f ? still + 1 : 0;
  }
  Player_DragPointHandler& dp = *run.dragPoint();
  Rope& rope = *dp.rope;
  const float limit = 1 + rope.solver()->settings.maxStretch;
  // The rope's own motion in world units, shown in pixels at the scale of the start (a camera
  // that follows the arm must not count as shimmer).
  const Vector3 mid = dp.RopeStart();
  const float pixelsPerUnit = Vector2::distance(run.screenOf(mid), run.screenOf(mid + Vector3{1, 0, 0}));
  std::vector<Vector3> before;
  auto sample = [&] {
    std::vector<Vector3> pts;
    for (const RopeElement& el : rope.elements())
      pts.push_back(rope.solver()->frame().toWorld(rope.solver()->particlePosition(el.particle1)));
    return pts;
  };
  before = sample();
  double motion = 0;
  float worst = 0;
  int steps = 0;
  for (int i = 0; i < 50; ++i) {
    run.frame();
    EXPECT_LE(Vector3::distance(dp.RopeStart(), dp.DragPoint->position()), dp.Reach() + 1e-3f);
    EXPECT_LE(rope.currentLength(), rope.restLength() * limit * 1.01f);
    std::vector<Vector3> now = sample();
    if (now.size() != before.size()) {
      before = now;
      continue;
    }
    double sum = 0;
    for (size_t k = 0; k < now.size(); ++k) sum += Vector3::distance(now[k], before[k]) * pixelsPerUnit;
    float mean = float(sum / double(now.size()));
    motion += mean;
    worst = std::max(worst, mean);
    ++steps;
    before = now;
  }
  ASSERT_GT(steps, 40);
  std::printf("taut arm: %.3f px mean, %.3f px worst step\n", motion / steps, double(worst));
  EXPECT_LT(motion / steps, 0.5);
  EXPECT_LT(worst, 1.0f);
}

/// A static box of the level's obstacle layer.
Collider& wall(PlayRun& run, Vector3 centre, Vector3 size) {
  Node& n = run.engine().createNode("TestWall");
  n.layer = 11;  // "Obstacle"
  n.setPosition(centre);
  auto& c = n.addComponent<BoxCollider>();
  c.setSize(size);
  return c;
}

// Walls on both sides and a roof guard the enemy: once the finger is above the roof the line from
// the shoulder is clear, but neither the tip nor anything it holds passes through the roof.
TEST(ArmPlay, AnEnemyBoxedInByWallsCannotBeReached) {
  PlayRun run("boxed", kTutorial);
  ASSERT_TRUE(run.start());
  EnemyBrain& e = *run.enemy();
  const Vector3 at = e.rb->position();
  std::vector<Collider*> walls = {&wall(run, at + Vector3{-0.8f, 1.25f, 0}, {0.3f, 2.5f, 3}),
                                  &wall(run, at + Vector3{0.8f, 1.25f, 0}, {0.3f, 2.5f, 3}),
                                  &wall(run, at + Vector3{0, 2.6f, 0}, {1.9f, 0.2f, 3})};
  run.frame();
  run.press(run.screenOf(torsoOf(e)));
  run.frames(10);
  for (float y : {2.0f, 4.0f, 6.0f, 7.0f, 6.0f, 4.0f, 2.0f, 0.9f}) {
    run.moveTo(run.screenOf(at + Vector3{0, y, 0}));
    run.frames(10);
  }
  Node& tip = *run.dragPoint()->DragPoint;
  for (int i = 0; i < 100; ++i) {
    run.frame();
    for (Collider* w : walls) {
      Bounds inner = w->bounds();
      inner.expand(-0.02f);
      ASSERT_FALSE(inner.contains(tip.position())) << "frame " << i << " tip inside " << w->node().name;
    }
  }
  EXPECT_FALSE(run.arm()->canDragObject);
  EXPECT_LT(Vector3::distance(e.rb->position(), at), 0.3f);
}

// A crate dragged toward a wall stops at the wall's face and slides along it; it never crosses.
TEST(ArmPlay, ADraggedCrateStopsAtAWall) {
  PlayRun run("crate", kTutorial);
  ASSERT_TRUE(run.start());
  Draggable* crate = nullptr;
  for (Draggable* d : run.engine().findAll<Draggable>())
    if (!d->getComponent<EnemyBrain>()) crate = d;
  ASSERT_NE(crate, nullptr);
  Vector3 start = crate->node().position();
  ASSERT_TRUE(run.grab(start));
  // Away from the enemy: the wall stands to the crate's right. The crate is 0.9 wide; up to
  // 7 cm of physics margin (the casts see a box at most that deep) are allowed; a crossing would
  // be a whole crate.
  Collider& w = wall(run, start + Vector3{1.2f, 1.5f, 0}, {0.3f, 3, 3});
  const float face = w.node().position().x - 0.15f;
  auto rightEdge = [&] { return crate->node().position().x + 0.45f; };
  for (int i = 1; i <= 30; ++i) {
    run.moveTo(run.screenOf(start + Vector3{2.5f * float(i) / 30, 0.6f * float(i) / 30, 0}));
    run.frame();
    ASSERT_LE(rightEdge(), face + 0.07f) << "frame " << i;
  }
  EXPECT_GT(crate->node().position().y, start.y + 0.4f) << "it slides up along the wall with the finger";
  EXPECT_TRUE(crate->isBeingDragged());
}

}  // namespace
}  // namespace ra::test
