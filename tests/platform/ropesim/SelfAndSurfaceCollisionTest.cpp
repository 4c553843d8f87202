// Self collisions (a rope folded onto itself lies on itself) and surface collisions (the elements
// between particles collide, so a thin rope with far-apart particles is caught by a thin edge).
#include <gtest/gtest.h>

#include <algorithm>

#include "RopeFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ropesim/RopeSelfCollisions.h"

namespace ra::test {
namespace {

class RopeContactTest : public RopeTest {
 protected:
  PhysicsWorld& world = engine.subsystem<PhysicsWorld>();
  Node& box(Vector3 p, Vector3 size) {
    Node& n = engine.createNode("Box");
    n.setPosition(p);
    n.addComponent<BoxCollider>().setSize(size);
    return n;
  }
  float lowest() const {
    float y = 1e9f;
    for (int i = 0; i < rope.particleCount(); ++i) y = std::min(y, worldParticle(i).y);
    return y;
  }
  float highest() const {
    float y = -1e9f;
    for (int i = 0; i < rope.particleCount(); ++i) y = std::max(y, worldParticle(i).y);
    return y;
  }
};

// A rope 0.04 thick with 0.2 between particles: every obstacle below is narrower than the gaps.
TEST_F(RopeContactTest, ThinRopeIsCaughtByThinObstaclesOnlyWithSurfaceCollisions) {
  struct Case {
    const char* what;
    std::vector<std::pair<Vector3, Vector3>> boxes;  // centre, size
  } cases[] = {
      {"a thin edge", {{{0.1f, -0.5f, 0}, {0.04f, 1, 2}}}},
      {"two thin pegs", {{{-0.5f, -0.05f, 0}, {0.05f, 0.1f, 2}}, {{0.7f, -0.05f, 0}, {0.05f, 0.1f, 2}}}},
  };
  for (const Case& c : cases) {
    for (bool surface : {false, true}) {
      std::vector<Node*> made;
      for (auto& [p, s] : c.boxes) made.push_back(&box(p, s));
      rope.surfaceCollisions = surface;
      auto bp = straightBlueprint({-1, 0.3f, 0}, {1.2f, 0.3f, 0}, 0.02f);
      bp->resolution = 10;
      bp->generate();
      rope.setBlueprint(bp);
      ASSERT_GT(rope.particleCount(), 5);
      ASSERT_GT(rope.spacing(), 0.15f);
      step(100);
      if (surface) {
        // Draped over the obstacle: the top of the rope rests on it.
        EXPECT_GT(highest(), -0.1f) << c.what;
        EXPECT_LT(highest(), 0.1f) << c.what;
      } else {
        EXPECT_LT(highest(), -1.0f) << c.what << ": the particles miss it and the rope falls past";
      }
      EXPECT_TRUE(allFinite());
      for (Node* n : made) n->destroy();
      rope.setBlueprint(nullptr);
      step();
    }
  }
}

// A hairpin: a lower run at y 0.2 on the floor and an upper run at 0.6 that falls onto it.
std::shared_ptr<RopeBlueprint> hairpin() {
  auto bp = std::make_shared<RopeBlueprint>();
  bp->resolution = 0.5f;
  bp->thickness = 0.1f;
  bp->addControlPoint(controlPoint("a", {-1, 0.2f, 0}, {1, 0, 0}));
  bp->addControlPoint(controlPoint("b", {1, 0.2f, 0}, {1, 0, 0}));
  bp->addControlPoint(controlPoint("c", {1, 0.6f, 0}, {-1, 0, 0}));
  bp->addControlPoint(controlPoint("d", {-1, 0.6f, 0}, {-1, 0, 0}));
  bp->flushEvents();
  bp->generate();
  return bp;
}

TEST_F(RopeContactTest, RopeFoldedOntoItselfLiesOnItselfWithSelfCollisions) {
  box({0, -0.5f, 0}, {6, 1, 2});  // floor top at y 0
  for (bool self : {false, true}) {
    rope.selfCollisions = self;
    rope.setBlueprint(hairpin());
    step(150);
    // The middle of the upper run, a quarter of the way from the end.
    const Vector3 upper = worldParticle(rope.particleCount() - 1 - rope.particleCount() / 8);
    if (self) {
      EXPECT_NEAR(upper.y, 0.3f, 0.05f) << "a particle's width above the lower run";
      EXPECT_NEAR(lowest(), 0.1f, 0.03f);
    } else {
      EXPECT_NEAR(upper.y, 0.1f, 0.03f) << "passed through the lower run onto the floor";
    }
    EXPECT_TRUE(allFinite());
    rope.setBlueprint(nullptr);
    step();
  }
}

TEST(RopeSelfCollisions, NeighboursAlongTheRopeNeverPair) {
  // Particles 0.05 apart with radius 0.1 overlap their neighbours up to four away at rest.
  RopeParticles p;
  const int n = 40;
  for (int i = 0; i < n; ++i) {
    // The first half straight along x, the second half folded back 0.15 above it.
    Vector3 x = i < n / 2 ? Vector3{0.05f * float(i), 0, 0} : Vector3{0.05f * float(n - 1 - i), 0.15f, 0};
    p.x.push_back(x);
    p.v.push_back({});
    p.radius.push_back(0.1f);
  }
  p.rest.assign(size_t(n - 1), 0.05f);
  RopeSelfCollisions self;
  self.begin(p, 0.02f, 0.05f);
  // Only pairs of the two runs, more than 0.4 apart along the rope.
  EXPECT_GT(self.pairCount(), 0);
  RopeParticles straight = p;
  for (int i = 0; i < n; ++i) straight.x[size_t(i)] = {0.05f * float(i), 0, 0};
  self.begin(straight, 0.02f, 0.05f);
  EXPECT_EQ(self.pairCount(), 0);
}

}  // namespace
}  // namespace ra::test

namespace ra::test {
namespace {

// A rope four times longer than the gap between its pinned ends has to crumple; its particles
// pushing each other apart must not pump energy into it.
TEST_F(RopeTest, CrumpledRopeWithSelfCollisionsStaysCalm) {
  rope.selfCollisions = true;
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {0, -3, 0}, 0.08f));
  attach(ParticleAttachment::ParticleGroup::First, {0, 0, 0});
  Node& end = attach(ParticleAttachment::ParticleGroup::Last, {0, -3, 0});
  for (int i = 0; i < 100; ++i) {
    end.setPosition({0, -3 + 2.4f * std::min(1.0f, float(i) / 50), 0});
    step();
  }
  float fastest = 0;
  for (int i = 0; i < 100; ++i) {
    step();
    for (const Vector3& v : rope.particles().v) fastest = std::max(fastest, v.length());
  }
  EXPECT_TRUE(allFinite());
  EXPECT_LT(fastest, 3.0f) << "settled under gravity, not jittering";
  EXPECT_LT(rope.currentLength(), rope.restLength() * 1.2f);
}

}  // namespace
}  // namespace ra::test
