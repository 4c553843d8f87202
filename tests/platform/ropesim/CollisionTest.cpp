// Collisions with the physics world's colliders: filtering, thin walls at flick speed, impulses
// on dynamic bodies, and dynamic attachments to bodies.
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ropesim/RopeRigidBody.h"
#include "platform/ropesim/RopeShapeQuery.h"

namespace ra::test {
namespace {

using Group = ParticleAttachment::ParticleGroup;
using Type = ParticleAttachment::AttachmentType;

class RopeCollisionTest : public RopeTest {
 protected:
  PhysicsWorld& world = engine.subsystem<PhysicsWorld>();
  // Makes a box that is a static obstacle when mass is 0 and gets a rigid body, which the rope can
  // push, when mass is positive.
  Node& box(std::string name, Vector3 p, Vector3 size, float mass = 0) {
    Node& n = engine.createNode(std::move(name));
    n.setPosition(p);
    n.addComponent<BoxCollider>().setSize(size);
    if (mass > 0) n.addComponent<RigidBody>().setMass(mass);
    return n;
  }
  void fling(Vector3 v) {
    // Every particle gets the same velocity, so the rope flies as one piece and no element is
    // stretched at the start.
    for (Vector3& vel : rope.mutableParticles().v) vel = v;
  }
};

TEST(RopeFilter, MaskInHighBitsCategoryInLowBits) {
  struct Case {
    uint32_t particle, collider;
    bool collide;
  } cases[] = {
      {kRopeFilterDefault, kRopeFilterDefault, true},
      {kRopeFilterDefault, ropeFilter(3, 0xFFFF), true},
      {kRopeFilterDefault, ropeFilter(3, 0xFFFE), false},  // the collider ignores category 0
      {ropeFilter(1, 0x0001), kRopeFilterDefault, true},
      {ropeFilter(1, 0x0004), kRopeFilterDefault, false},  // the particle only wants category 2
      {ropeFilter(1, 0x0004), ropeFilter(2, 0x0002), true},
      {0x00000001u, kRopeFilterDefault, false},  // an empty mask collides with nothing
  };
  for (const Case& c : cases) {
    // Both sides must agree: each mask needs the bit of the other's category. Category 1 with mask
    // 0x0004 meets category 2 with mask 0x0002, since bit 2 is set in the first mask and bit 1 in
    // the second.
    EXPECT_EQ(ropeFiltersCollide(c.particle, c.collider), c.collide)
        << std::hex << c.particle << " " << c.collider;
    EXPECT_EQ(ropeFiltersCollide(c.collider, c.particle), c.collide);
  }
  // As 32 bits, -0xFFFF is 0xFFFF0001: a full mask above, and the bit for category 0 below.
  EXPECT_EQ(kRopeFilterDefault, uint32_t(-0xFFFF));
}

TEST_F(RopeCollisionTest, FilterExcludesAndIncludesColliders) {
  struct Case {
    bool filtered;
    uint32_t colliderFilter;
    bool rests;
  } cases[] = {{false, 0, true}, {true, ropeFilter(2, 0xFFFF), true}, {true, ropeFilter(2, 0xFFFE), false}};
  for (const Case& c : cases) {
    Node& floor = box("Floor", {0, -1, 0}, {10, 0.2f, 10});
    if (c.filtered) floor.addComponent<RopeColliderFilter>().filter = c.colliderFilter;
    rope.setBlueprint(straightBlueprint({-1, 0, 0}, {1, 0, 0}));
    step(60);
    bool rested = rope.particlePosition(5).y > -1.0f;
    EXPECT_EQ(rested, c.rests) << c.filtered << " " << std::hex << c.colliderFilter;
    if (c.rests) {
      // The floor's top is at -1 + 0.1 = -0.9, and a resting particle's centre is one radius of
      // 0.1 above it.
      EXPECT_NEAR(rope.particlePosition(5).y, -0.9f + 0.1f, 0.02f);
    }
    // Floor and rope are given up and one step is run, so the next case does not meet this case's
    // floor.
    floor.destroy();
    rope.setBlueprint(nullptr);
    step();
  }
}

TEST_F(RopeCollisionTest, ParticlesFlungAtAThinWallStayOnTheirSide) {
  box("Wall", {1.5f, 0, 0}, {0.2f, 4, 4});
  struct Case {
    float speed;
    int substeps;
  } cases[] = {{10, 6}, {50, 6}, {50, 1}, {100, 6}, {50, 2}};
  for (const Case& c : cases) {
    // Fewer sub-steps mean longer single moves, which makes the same speed harder to stop.
    solver.settings.substeps = c.substeps;
    solver.settings.gravity = {};
    rope.setBlueprint(straightBlueprint({0, -0.2f, 0}, {0, 0.2f, 0}));
    fling({c.speed, 0, 0});
    for (int i = 0; i < 15; ++i) {
      // Checked after every step, because a particle that slipped through could be pulled back
      // before the end.
      step();
      for (int k = 0; k < rope.particleCount(); ++k)
        ASSERT_LT(rope.particlePosition(k).x, 1.4f - 0.099f)
            << c.speed << " sub " << c.substeps << " p " << k;
    }
    rope.setBlueprint(nullptr);
  }
}

TEST_F(RopeCollisionTest, DynamicCollidersReceiveImpulses) {
  Node& target = box("Target", {1, 0, 0}, {0.4f, 1, 1}, 0.5f);
  // With gravity off for body and rope alike, motion along x can come just from the rope's hits.
  target.getComponent<RigidBody>()->setUseGravity(false);
  solver.settings.gravity = {};
  rope.setBlueprint(straightBlueprint({0, -0.3f, 0}, {0, 0.3f, 0}));
  fling({8, 0, 0});
  step(10);
  EXPECT_GT(target.getComponent<RigidBody>()->velocity().x, 0.1f);
  EXPECT_GT(target.position().x, 1.0f);
}

TEST_F(RopeCollisionTest, DynamicAttachmentHoldsAndPullsABody) {
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {0, -2, 0}));
  Node& start = attach(Group::First, {0, 0, 0});
  // The box's top is at -2.1 + 0.1 = -2, right where the rope's last particle hangs.
  Node& body = box("Body", {0, -2.1f, 0}, {0.2f, 0.2f, 0.2f}, 1);
  auto& a = ropeNode.addComponent<ParticleAttachment>();
  a.target = &body;
  a.particleGroup = Group::Last;
  a.attachmentType = Type::Dynamic;
  step(100);
  // Held: a free body would have fallen about 20 m by now.
  EXPECT_GT(body.position().y, -2.6f);
  EXPECT_LT(body.position().y, -1.5f);
  for (int i = 0; i < 150; ++i) {
    // The upper end slides to x = 3 over 50 steps (1.5 at step 25) and then stays, leaving 100
    // steps for the body to follow.
    start.setPosition({3 * std::min(1.0f, float(i) / 50), 0, 0});
    step();
  }
  EXPECT_GT(body.position().x, 1.5f);
  EXPECT_TRUE(allFinite());
}

TEST_F(RopeCollisionTest, KinematicForParticlesKeepsTheBodyWhereItIs) {
  for (bool kinematicForParticles : {false, true}) {
    Node& body = box("Body", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, 1);
    body.getComponent<RigidBody>()->setUseGravity(false);
    body.addComponent<RopeRigidBody>().kinematicForParticles = kinematicForParticles;
    solver.settings.gravity = {};
    rope.setBlueprint(straightBlueprint({0, 0, 0}, {2, 0, 0}));
    auto& a = ropeNode.addComponent<ParticleAttachment>();
    a.target = &body;
    a.particleGroup = Group::First;
    a.attachmentType = Type::Dynamic;
    Node& end = attach(Group::Last, {2, 0, 0});
    for (int i = 0; i < 100; ++i) {
      // The end goes from 2 to 4 while the rope's rest length stays 2, so the rope must drag the
      // body along or stretch to twice its length.
      end.setPosition({2 + 2 * std::min(1.0f, float(i) / 30), 0, 0});
      step();
    }
    if (kinematicForParticles) {
      EXPECT_NEAR(body.position().x, 0, 1e-3f);
    } else {
      EXPECT_GT(body.position().x, 0.5f);
    }
    body.destroy();
    a.destroy();
    end.destroy();
    // The rope node serves both passes, so an attachment left on it would still hold the rope in
    // the second.
    for (auto* att : ropeNode.getComponents<ParticleAttachment>()) att->destroy();
    rope.setBlueprint(nullptr);
    step();
  }
}

}  // namespace
}  // namespace ra::test

namespace ra::test {
namespace {

TEST(RopeShapeSweep, FirstTouchAlongTheMoveAndNoneForAMoveAlongTheSurface) {
  RopeShape shape;  // a unit box at the origin, faces at +-0.5
  const PreparedShape box = PreparedShape::from(shape);
  // The sphere's radius of 0.1 moves the contact plane out from 0.5 to 0.6. Head on, the centre
  // goes from -2 to -0.6, which is 1.4 of a move of 2, so t = 0.7. The corner case runs along x +
  // y = 2.3 - 1 = 1.3 and passes the corner at 0.3 / sqrt(2), about 0.21, so it misses. A start at
  // 0.55 already touches and gives t = 0, even though it moves away.
  struct Case {
    const char* what;
    Vector3 a, b;
    bool hit;
    float t;  // where the first touch is, when there is one
  } cases[] = {
      {"head on", {-2, 0, 0}, {0, 0, 0}, true, 1.4f / 2},
      {"through a thin part at speed", {-2, 0.45f, 0}, {2, 0.45f, 0}, true, 1.4f / 4},
      {"sliding just clear of a face", {-3, 0.6011f, 0}, {3, 0.6011f, 0}, false, 0},
      {"passing a corner", {-1, 2.3f, 0}, {2.3f, -1, 0}, false, 0},
      {"starting in contact", {0, 0.55f, 0}, {0, 0.7f, 0}, true, 0},
  };
  for (const Case& c : cases) {
    float t = -1;
    Vector3 n;
    EXPECT_EQ(sweepSphere(box, c.a, c.b, 0.1f, t, n), c.hit) << c.what;
    // The touch fraction is compared for hits alone; a miss promises nothing about it.
    if (c.hit) {
      EXPECT_NEAR(t, c.t, 1e-3f) << c.what;
    }
  }
}

}  // namespace
}  // namespace ra::test
