// The solid sweep's contract over boxes the size of the arm's tip up to a crate, walls from a thin
// board to a block, starts outside, touching and inside, and short, long and slanted moves: a box
// that starts outside never ends inside or past the wall, one that starts inside never goes deeper
// and can always come out, and where a box ends changes smoothly with where it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "rope/SolidSweep.h"
#include "support/ExpectNear.h"

namespace ra::test {
namespace {

constexpr float kHalves[] = {0.05f, 0.1f, 0.25f, 0.5f};
constexpr float kThicknesses[] = {0.02f, 0.2f, 1.0f};
constexpr float kLengths[] = {0.03f, 5.0f};
constexpr float kEps = 1e-4f;

// A wall across x = 0, its faces at x = -thickness / 2 (front) and +thickness / 2 (back), tall
// and deep enough that no move here goes round it.
class SolidSweepTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.subsystem<PhysicsWorld>();

  Collider& wall(float thickness, Vector3 at = {}) {
    Node& n = engine.createNode("Wall");
    n.setPosition(at);
    auto& c = n.addComponent<BoxCollider>();
    c.setSize({thickness, 60, 60});
    return c;
  }
  Vector3 sweep(Vector3 from, Vector3 to, float half, const SolidFilter& filter = {}) {
    return sweepSolid(world, from, to, Vector3::one() * half, filter);
  }
};

std::string describe(float half, float thickness, const char* start, float length, Vector3 dir) {
  char text[160];
  std::snprintf(text, sizeof text, "half %.2f, wall %.2f, start %s, move %.2f along (%.2f, %.2f)",
                double(half), double(thickness), start, double(length), double(dir.x), double(dir.y));
  return text;
}

TEST_F(SolidSweepTest, ABoxFromOutsideNeverEndsInsideOrPastTheWall) {
  const Vector3 dirs[] = {
      {1, 0, 0}, Vector3{1, 1, 0}.normalized(), Vector3{1, -0.2f, 0}.normalized(), {0, 1, 0}, {-1, 0, 0}};
  struct Start {
    const char* name;
    float gap;
  } starts[] = {{"outside", 0.3f}, {"touching", 0}};
  for (float thickness : kThicknesses) {
    Collider& w = wall(thickness);
    const Bounds solid = w.bounds();
    for (float half : kHalves)
      for (const Start& s : starts)
        for (float length : kLengths)
          for (Vector3 dir : dirs) {
            SCOPED_TRACE(describe(half, thickness, s.name, length, dir));
            Vector3 from{-thickness / 2 - half - s.gap, 0.3f, 0};
            Vector3 end = sweep(from, from + dir * length, half);
            EXPECT_LE(overlapDepth(solid, end, Vector3::one() * half), kEps);
            EXPECT_LE(end.x + half, -thickness / 2 + kEps) << "past the front face";
            // Nothing in the way: the whole move; into the wall: up to it and along it.
            float freeX = from.x + dir.x * length;
            EXPECT_NEAR(end.x, std::min(freeX, -thickness / 2 - half), kEps);
            EXPECT_NEAR(end.y, from.y + dir.y * length, kEps);
          }
    w.node().destroy();
    engine.frame(0.02f);
  }
}

TEST_F(SolidSweepTest, ABoxFromInsideNeverGoesDeeperAndComesOutTheNearestWay) {
  const Vector3 dirs[] = {{1, 0, 0},  Vector3{1, 1, 0}.normalized(), {0, 1, 0}, {0, 0, 1},
                          {-1, 0, 0}, Vector3{-1, 1, 0}.normalized()};
  for (float thickness : kThicknesses) {
    Collider& w = wall(thickness);
    const Bounds solid = w.bounds();
    for (float half : kHalves) {
      const Vector3 h = Vector3::one() * half;
      // Shallow, and a quarter of the way through the box-grown wall (still nearer the front).
      const float depths[] = {0.01f, (thickness + 2 * half) / 4};
      for (float depth : depths)
        for (float length : kLengths)
          for (Vector3 dir : dirs) {
            SCOPED_TRACE(describe(half, thickness, "inside", length, dir) + ", depth " +
                         std::to_string(depth));
            Vector3 from{-thickness / 2 - half + depth, 0.3f, 0};
            float before = overlapDepth(solid, from, h);
            ASSERT_NEAR(before, depth, kEps);
            Vector3 end = sweep(from, from + dir * length, half);
            EXPECT_LE(overlapDepth(solid, end, h), before + kEps);
            // Out through the front is always open; a long enough move leaves the wall.
            if (dir.x < 0) {
              EXPECT_NEAR(end.x, from.x + dir.x * length, kEps);
              if (length > 1) {
                EXPECT_EQ(overlapDepth(solid, end, h), 0);
              }
            }
          }
    }
    w.node().destroy();
    engine.frame(0.02f);
  }
}

// A long slanted move along a thin wall from a start gap of 0 to 0.3: the box meets the wall
// (or not) and slides along it; how far along it ends moves with the gap a little at a time.
TEST_F(SolidSweepTest, ASlantedSlideAlongAThinWallEndsSmoothlyWithTheStartGap) {
  for (float thickness : {0.02f, 0.2f}) {
    Collider& w = wall(thickness);
    for (float half : kHalves) {
      const Vector3 move{0.25f, 25, 0};
      float lastY = NAN;
      for (int g = 0; g <= 30; ++g) {
        float gap = 0.01f * float(g);
        SCOPED_TRACE(describe(half, thickness, "outside", move.length(), move.normalized()) + ", gap " +
                     std::to_string(gap));
        Vector3 from{-thickness / 2 - half - gap, -10, 0};
        Vector3 end = sweep(from, from + move, half);
        EXPECT_LE(end.x + half, -thickness / 2 + kEps) << "past the front face";
        EXPECT_NEAR(end.y, from.y + move.y, kEps) << "the slide keeps the move along the wall";
        if (!std::isnan(lastY)) {
          EXPECT_NEAR(end.y, lastY, 0.02f);
        }
        lastY = end.y;
      }
    }
    w.node().destroy();
    engine.frame(0.02f);
  }
}

TEST_F(SolidSweepTest, SolidsAreStaticOrKinematicNonTriggerCollidersAndCarriedOnesPassThrough) {
  struct Case {
    const char* name;
    bool body, kinematic, trigger, carried, stops;
  } cases[] = {
      {"static", false, false, false, false, true},
      {"kinematic", true, true, false, false, true},
      {"dynamic", true, false, false, false, false},
      {"static trigger", false, false, true, false, false},
      {"carried static", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collider& w = wall(0.2f);
    if (c.body) {
      auto& rb = w.node().addComponent<RigidBody>();
      rb.setUseGravity(false);
      rb.setKinematic(c.kinematic);
    }
    w.setTrigger(c.trigger);
    EXPECT_EQ(isSolid(w), !c.trigger && (!c.body || c.kinematic));
    SolidFilter filter;
    if (c.carried) filter.passThrough.push_back(w.node().parent() ? w.node().parent() : &w.node());
    Vector3 end = sweep({-2, 0, 0}, {2, 0, 0}, 0.05f, filter);
    EXPECT_NEAR(end.x, c.stops ? -0.15f : 2.0f, kEps);
    w.node().destroy();
    engine.frame(0.02f);
  }
  // Only the filter's layers count.
  Collider& w = wall(0.2f);
  w.node().layer = 11;
  SolidFilter other;
  other.layers = 1u << 12;
  EXPECT_NEAR(sweep({-2, 0, 0}, {2, 0, 0}, 0.05f, other).x, 2.0f, kEps);
  other.layers = 1u << 11;
  EXPECT_NEAR(sweep({-2, 0, 0}, {2, 0, 0}, 0.05f, other).x, -0.15f, kEps);
}

// Two walls: a move into the corner between them stops in it, sliding along the first it meets
// never carries the box into the second.
TEST_F(SolidSweepTest, ASlideIntoACornerStopsAtBothFaces) {
  wall(0.2f);
  Node& floor = engine.createNode("Floor");
  floor.setPosition({0, -1, 0});
  floor.addComponent<BoxCollider>().setSize({20, 0.2f, 60});
  Vector3 end = sweep({-2, 0, 0}, {3, -4, 0}, 0.1f);
  expectNear(end, {-0.2f, -0.8f, 0}, kEps);
}

}  // namespace
}  // namespace ra::test
