#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Joint.h"

namespace ra::test {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallingBodyLandsOnStaticFloorAndRests) {
  floor(0);
  Node& b = box("Box", {0, 3, 0});
  auto* rb = b.getComponent<RigidBody>();
  step(200);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  EXPECT_LT(rb->velocity().length(), 0.05f);
  EXPECT_TRUE(rb->isSleeping());
}

TEST_F(BodyTest, KinematicSwitchMidFlightHoldsThenFallsFromRest) {
  Node& b = box("Box", {0, 10, 0});
  auto* rb = b.getComponent<RigidBody>();
  step(20);
  ASSERT_LT(rb->velocity().y, -3.0f);
  rb->setKinematic(true);
  float held = b.position().y;
  step(20);
  EXPECT_FLOAT_EQ(b.position().y, held);
  // Code moves the held node; the body follows it.
  b.setPosition({2, held, 0});
  step(1);
  EXPECT_FLOAT_EQ(rb->position().x, 2);
  rb->setKinematic(false);
  EXPECT_EQ(rb->velocity(), Vector3());
  step(1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_NEAR(b.position().x, 2, 1e-5f);
}

TEST_F(BodyTest, VelocityChangeIgnoresMassOtherModesDoNot) {
  struct Case {
    ForceMode mode;
    float mass;
    float expected;  // velocity after one push of 10 along x (forces over one 0.02 s step)
  } cases[] = {
      {ForceMode::VelocityChange, 1, 10}, {ForceMode::VelocityChange, 50, 10}, {ForceMode::Impulse, 2, 5},
      {ForceMode::Impulse, 50, 0.2f},     {ForceMode::Acceleration, 7, 0.2f},  {ForceMode::Force, 4, 0.05f},
  };
  for (const Case& c : cases) {
    Node& b = box("Box", {0, 0, 0}, c.mass);
    auto* rb = b.getComponent<RigidBody>();
    rb->setUseGravity(false);
    rb->addForce({10, 0, 0}, c.mode);
    step(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "mode " << int(c.mode) << " mass " << c.mass;
    b.destroy();
    step(1);
  }
}

TEST_F(BodyTest, VelocityChangeAtPointAddsSpin) {
  Node& b = box("Box", {0, 0, 0}, 3);
  auto* rb = b.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->addForceAtPosition({0, 0, 4}, {1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().z, 4, 1e-4f);
  // A push along +z at +x turns the box about -y.
  EXPECT_LT(rb->angularVelocity().y, -1);
  EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-5f);
}

TEST_F(BodyTest, FrozenRotationAxesStayFrozen) {
  Node& b = box("Enemy", {0, 0, 0}, 2);
  auto* rb = b.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->setAngularVelocity({3, 3, 3});
  rb->setConstraints(FreezeRotationX | FreezeRotationY);
  EXPECT_EQ(rb->angularVelocity().x, 0);
  EXPECT_EQ(rb->angularVelocity().y, 0);
  for (int i = 0; i < 30; ++i) {
    rb->addForceAtPosition({1, 2, 3}, b.position() + Vector3{0.3f, -0.4f, 0.5f}, ForceMode::Impulse);
    rb->addTorque({5, 5, 5}, ForceMode::Impulse);
    step(1);
  }
  Vector3 fwd = b.forward();
  EXPECT_NEAR(fwd.z, 1, 1e-4f) << "rotation only about z keeps forward along z";
  EXPECT_EQ(rb->angularVelocity().x, 0);
  EXPECT_GT(std::fabs(rb->angularVelocity().z), 0.1f);
}

TEST_F(BodyTest, CompoundBodyFromChildColliders) {
  floor(0);
  Node& root = engine.createNode("Dumbbell");
  root.setPosition({0, 2, 0});
  auto& rb = root.addComponent<RigidBody>();
  for (float x : {-1.0f, 1.0f}) {
    Node& end = root.createChild(x < 0 ? "Left" : "Right");
    end.setLocalPosition({x, 0, 0});
    end.addComponent<SphereCollider>().setRadius(0.5f);
  }
  ASSERT_EQ(rb.colliders().size(), 2u);
  EXPECT_EQ(root.child(0)->getComponent<SphereCollider>()->attachedRigidbody(), &rb);
  EXPECT_NEAR(rb.worldCenterOfMass().x, 0, 1e-5f);
  step(150);
  // Rests on both spheres, level, the children carried along.
  EXPECT_NEAR(root.position().y, 0.5f, 0.03f);
  EXPECT_NEAR(root.child(1)->position().x - root.child(0)->position().x, 2, 1e-3f);
  EXPECT_NEAR(root.child(0)->position().y, root.child(1)->position().y, 0.02f);
}

TEST_F(BodyTest, BoundsFollowTeleportAtOnce) {
  Node& b = box("Box", {0, 5, 0}, 1, {2, 2, 2});
  auto* col = b.getComponent<BoxCollider>();
  step(1);
  b.setPosition({10, 0, 0});
  Bounds bb = col->bounds();
  EXPECT_NEAR(bb.center.x, 10, 1e-4f);
  EXPECT_NEAR(bb.extents.x, 1, 1e-3f);
  EXPECT_TRUE(bb.contains({10.9f, 0.9f, 0}));
  RaycastHit hit;
  EXPECT_TRUE(world.raycast(Ray({10, 10, 0}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
  step(1);
  EXPECT_NEAR(b.position().x, 10, 1e-4f);
}

TEST_F(BodyTest, NonFiniteInputsAreRefusedAndLeaveTheBodyAsItWas) {
  LogCapture log;
  Node& b = box("Box", {0, 0, 0});
  auto* rb = b.getComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->setVelocity({1, 0, 0});
  float inf = INFINITY, nan = NAN;
  rb->setVelocity({nan, 0, 0});
  rb->addForce({0, inf, 0}, ForceMode::Impulse);
  rb->addForceAtPosition({1, 0, 0}, {nan, 0, 0}, ForceMode::VelocityChange);
  rb->setAngularVelocity({0, 0, inf});
  rb->movePosition({inf, 0, 0});
  EXPECT_EQ(log.count("refused non-finite"), 5);
  EXPECT_EQ(rb->velocity(), Vector3(1, 0, 0));
  EXPECT_EQ(rb->angularVelocity(), Vector3());
  step(1);
  EXPECT_TRUE(b.position().isFinite());
}

TEST_F(BodyTest, BadSettingsNameTheFieldAndKeepTheOldValue) {
  LogCapture log;
  Node& n = engine.createNode("Crate");
  auto& rb = n.addComponent<RigidBody>();
  rb.setMass(-2);
  EXPECT_EQ(rb.mass(), 1);
  EXPECT_TRUE(log.contains("RigidBody on \"Crate\": field \"mass\" must be greater than 0"));
  auto& c = n.addComponent<CapsuleCollider>();
  c.setRadius(0);
  c.setDirection(3);
  EXPECT_TRUE(log.contains("field \"radius\""));
  EXPECT_TRUE(log.contains("field \"direction\""));
  EXPECT_EQ(c.radius(), 0.5f);
}

}  // namespace ra::test

namespace ra::test {

// A limb-sized capsule flung at a thin static platform at the speeds a fling gives a ragdoll's
// hand or foot must end on the platform's near side, never inside or through it.
TEST_F(BodyTest, FastThinBodiesDoNotTunnelThroughThinPlatforms) {
  struct Case {
    float radius, speed;
  };
  const Case cases[] = {{0.05f, 30}, {0.05f, 80}, {0.08f, 120}, {0.2f, 200}};
  for (const Case& c : cases) {
    Node& platform = engine.createNode("Platform");
    platform.setPosition({0, 0, 0});
    platform.addComponent<BoxCollider>().setSize({4, 0.1f, 4});
    Node& limb = engine.createNode("Limb");
    limb.setPosition({0, 1.5f, 0});
    auto& col = limb.addComponent<CapsuleCollider>();
    col.setRadius(c.radius);
    col.setHeight(c.radius * 4);
    auto& rb = limb.addComponent<RigidBody>();
    rb.setMass(0.5f);
    rb.setVelocity({0, -c.speed, 0});
    step(30);
    EXPECT_GT(limb.position().y, 0.05f) << "radius " << c.radius << ", speed " << c.speed;
    platform.destroy();
    limb.destroy();
    engine.frame(0);
  }
}

// What the tunnelling guard holds: a fast body of each kind that would pass a thin solid slab in one
// step ends on its near side, the slab static or kinematic. The ragdoll's limb hangs from a heavier
// limb by a joint, so it starts inside its neighbour's bounds, as every limb of a ragdoll does.
TEST_F(BodyTest, TheTunnellingGuardKeepsFastBodiesOnTheNearSideOfAThinSlab) {
  enum Kind { AlongAxis, Sideways, Ball, RagdollLimb };
  struct Case {
    const char* name;
    Kind kind;
    float speed;
    bool kinematicSlab;
  };
  const Case cases[] = {
      {"capsule falling along its axis", AlongAxis, 60, false},
      // Its step ends where it still covers where it started: a sweep that met itself stopped here.
      {"capsule falling along its axis a little over its length a step", AlongAxis, 25, false},
      {"sideways capsule", Sideways, 60, false},
      {"sphere", Ball, 80, false},
      {"limb of a ragdoll flung hard", RagdollLimb, 80, false},
      {"limb of a ragdoll flung hard at a kinematic slab", RagdollLimb, 80, true},
  };
  for (const Case& c : cases) {
    Node& slab = engine.createNode("Slab");
    slab.addComponent<BoxCollider>().setSize({4, 0.1f, 4});
    if (c.kinematicSlab) slab.addComponent<RigidBody>().setKinematic(true);
    std::vector<Node*> made;
    auto capsule = [&](Vector3 at, Quaternion turn, float radius, float height, float mass) -> RigidBody& {
      Node& n = engine.createNode("Limb");
      n.setPositionAndRotation(at, turn);
      auto& col = n.addComponent<CapsuleCollider>();
      col.setRadius(radius);
      col.setHeight(height);
      made.push_back(&n);
      auto& rb = n.addComponent<RigidBody>();
      rb.setMass(mass);
      return rb;
    };
    RigidBody* flung = nullptr;
    if (c.kind == AlongAxis) flung = &capsule({0, 1.5f, 0}, {}, 0.06f, 0.45f, 0.5f);
    if (c.kind == Sideways) flung = &capsule({0, 1.5f, 0}, Quaternion::euler(0, 0, 90), 0.05f, 0.4f, 0.5f);
    if (c.kind == Ball) {
      Node& n = sphere("Ball", {0, 1.5f, 0}, 0.06f);
      n.addComponent<RigidBody>().setMass(0.5f);
      made.push_back(&n);
      flung = n.getComponent<RigidBody>();
    }
    if (c.kind == RagdollLimb) {
      RigidBody& upper = capsule({0, 1.6f, 0}, {}, 0.06f, 0.3f, 3);
      flung = &capsule({0, 1.35f, 0}, {}, 0.05f, 0.3f, 2);
      auto& joint = flung->node().addComponent<ConeTwistJoint>();
      joint.connectedBody = &upper;
      joint.anchor = {0, 0.15f, 0};
      joint.axis = {0, -1, 0};
      joint.swingAxis = {1, 0, 0};
      step(1);
    }
    flung->setVelocity({0, -c.speed, 0});
    step(30);
    for (Node* n : made) EXPECT_GT(n->position().y, 0.05f) << c.name;
    slab.destroy();
    for (Node* n : made) n->destroy();
    engine.frame(0);
  }
}

// A body of one collider is collided as that shape alone only where the shape sits at the centre of
// mass unrotated; one offset from a set centre of mass or on a rotated child stays where it is drawn.
// Each body is dropped on the floor: where its node comes to rest and where a ray meets its top
// show the shape was placed right.
TEST_F(BodyTest, OneColliderBodiesCollideWhereTheirShapeIs) {
  struct Case {
    const char* name;
    Vector3 center;        // the collider's centre on its node
    bool setCenterOfMass;  // the centre of mass set on the box's bottom face, not its middle
    bool rotatedChild;     // the collider on a child turned a quarter about z
    float restingNodeY, top;
  };
  const Case cases[] = {
      {"on its node", {}, false, false, 0.5f, 1},
      {"centre offset", {0, 1, 0}, false, false, -0.5f, 1},
      {"centre offset, centre of mass set lower", {0, 1, 0}, true, false, -0.5f, 1},
      {"rotated child", {}, false, true, 1, 2},
  };
  floor(0);
  float x = 0;
  for (const Case& c : cases) {
    x += 4;
    Node& n = engine.createNode(c.name);
    n.setPosition({x, 3, 0});
    Node& holder = c.rotatedChild ? n.createChild("Holder") : n;
    if (c.rotatedChild) holder.setLocalRotation(Quaternion::euler(0, 0, 90));
    auto& box = holder.addComponent<BoxCollider>();
    box.setSize(c.rotatedChild ? Vector3{2, 1, 1} : Vector3::one());
    box.setCenter(c.center);
    auto& rb = n.addComponent<RigidBody>();
    if (c.setCenterOfMass) rb.setCenterOfMass({0, 0.5f, 0});
  }
  step(150);
  x = 0;
  for (const Case& c : cases) {
    x += 4;
    Node* n = engine.find(c.name);
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_NEAR(n->position().y, c.restingNodeY, 0.03f) << c.name;
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(Ray({x, 10, 0}, {0, -1, 0}), hit)) << c.name;
    EXPECT_NEAR(hit.point.y, c.top, 0.03f) << c.name;
    EXPECT_EQ(hit.collider.get(), n->getComponentInChildren<BoxCollider>()) << c.name;
  }
}

}  // namespace ra::test
