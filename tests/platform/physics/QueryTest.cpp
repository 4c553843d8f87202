/*
 * Checks ray, sweep, overlap and bounds queries against a fixed row of spheres, and surface points
 * against single shapes. The fixture rebuilds the row for each test, and masks, trigger choices
 * and distances then decide which sphere is found. Expected points and distances follow from the
 * geometry, so moving or resizing a sphere means working them out again.
 */
#include "PhysicsFixture.h"

namespace ra::test {

// A row of spheres along +x on the ray's path: a trigger at x = 2, a layer-8 sphere at 4 and a
// default-layer sphere at 6.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    sphere("Trigger", {2, 0, 0}, 0.5f, true);
    sphere("Layer8", {4, 0, 0}, 0.5f).layer = 8;
    sphere("Default", {6, 0, 0}, 0.5f);
  }
  Ray ray{{0, 0, 0}, {1, 0, 0}};
};

TEST_F(QueryTest, RaycastNearestWithLayerMaskAndTriggerChoice) {
  // Each row differs in what it filters out. With layer 8 masked off and triggers ignored only
  // Default is left, and its near side is at 6 - 0.5 = 5.5, so a limit of 5 finds nothing.
  struct Case {
    uint32_t mask;
    TriggerInteraction triggers;
    bool globalHitsTriggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
  } cases[] = {
      {kAllLayers, TriggerInteraction::Collide, false, PhysicsWorld::kInfinity, "Trigger"},
      {kAllLayers, TriggerInteraction::Ignore, true, PhysicsWorld::kInfinity, "Layer8"},
      {kAllLayers, TriggerInteraction::UseGlobal, true, PhysicsWorld::kInfinity, "Trigger"},
      {kAllLayers, TriggerInteraction::UseGlobal, false, PhysicsWorld::kInfinity, "Layer8"},
      {~(1u << 8), TriggerInteraction::Ignore, true, PhysicsWorld::kInfinity, "Default"},
      {1u << 8, TriggerInteraction::Collide, true, PhysicsWorld::kInfinity, "Layer8"},
      {~(1u << 8), TriggerInteraction::Ignore, true, 5.0f, nullptr},
      {0, TriggerInteraction::Collide, true, PhysicsWorld::kInfinity, nullptr},
  };
  for (const Case& c : cases) {
    PhysicsSettings s;
    s.queriesHitTriggers = c.globalHitsTriggers;
    // Set anew for each row, since the world keeps its settings between queries. They should
    // matter only for UseGlobal: an explicit Collide or Ignore wins over them.
    world.setSettings(s);
    RaycastHit hit;
    bool found = world.raycast(ray, hit, c.maxDistance, c.mask, c.triggers);
    SCOPED_TRACE(c.expected ? c.expected : "none");
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) {
      EXPECT_FALSE(hit.collider);
      EXPECT_EQ(hit.point, Vector3());
      continue;
    }
    EXPECT_EQ(hit.collider->node().name, c.expected);
    // The ray enters at the near side, so Layer8 at x = 4 is hit at 3.5. Starting at the origin
    // with a unit direction makes the distance equal to that x.
    EXPECT_NEAR(hit.point.x, hit.collider->node().position().x - 0.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, hit.point.x, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_FALSE(hit.rigidbody);
  }
}

TEST_F(QueryTest, RaycastAllIsSortedAndReportsBodies) {
  Node& b = box("Body", {8, 0, 0});
  auto hits = world.raycastAll(ray, PhysicsWorld::kInfinity, kAllLayers, TriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 4u);
  const char* order[] = {"Trigger", "Layer8", "Default", "Body"};
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider->node().name, order[i]);
  // Only the last hit has a body; the spheres are bare colliders.
  EXPECT_EQ(hits[3].rigidbody.get(), b.getComponent<RigidBody>());
}

TEST_F(QueryTest, SphereAndBoxCasts) {
  // Offset sideways by 0.8: a ray misses the spheres (radius 0.5), a sweep of radius 0.4 grazes.
  Ray side({0, 0.8f, 0}, {1, 0, 0});
  RaycastHit hit;
  EXPECT_FALSE(world.raycast(side, hit, PhysicsWorld::kInfinity, kAllLayers, TriggerInteraction::Ignore));
  ASSERT_TRUE(
      world.sphereCast(side, 0.4f, hit, PhysicsWorld::kInfinity, kAllLayers, TriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->node().name, "Layer8");
  // At contact the centres are 0.5 + 0.4 = 0.9 apart and 0.8 apart in y. The touching point lies
  // 0.5 / 0.9 of the way from the fixed sphere, at y of about 0.44. The sweep has then travelled 4
  // - sqrt(0.81 - 0.64), about 3.59.
  EXPECT_NEAR(hit.point.y, 0.8f * 0.5f / 0.9f, 0.02f);
  EXPECT_GT(hit.distance, 3.0f);
  EXPECT_LT(hit.distance, 4.0f);
  // The sizes are half extents: the box reaches down to y = 0.4, just below the spheres' tops at
  // 0.5.
  ASSERT_TRUE(world.boxCast({0, 0.8f, 0}, {0.4f, 0.4f, 0.4f}, {1, 0, 0}, hit, Quaternion(), 100, ~(1u << 8),
                            TriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->node().name, "Default");
  // The box would touch Layer8 only after about 3.3 units, so a limit of 3 leaves the trigger, met
  // after about 1.3, as the one possible hit.
  EXPECT_FALSE(world.boxCast({0, 0.8f, 0}, {0.4f, 0.4f, 0.4f}, {1, 0, 0}, hit, Quaternion(), 3, kAllLayers,
                             TriggerInteraction::Ignore));
  ASSERT_TRUE(world.boxCast({0, 0.8f, 0}, {0.4f, 0.4f, 0.4f}, {1, 0, 0}, hit, Quaternion(), 3, kAllLayers,
                            TriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->node().name, "Trigger");
}

TEST_F(QueryTest, OverlapsAndBoundsQueries) {
  // The sphere spans x = 1.8 to 4.2, which reaches Trigger and Layer8 but not Default, which
  // begins at 5.5.
  auto found = world.overlapSphere({3, 0, 0}, 1.2f, kAllLayers, TriggerInteraction::Collide);
  ASSERT_EQ(found.size(), 2u);
  found =
      world.overlapBox({4, 0, 0}, {0.6f, 0.6f, 0.6f}, Quaternion(), kAllLayers, TriggerInteraction::Ignore);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->node().name, "Layer8");
  std::vector<Collider*> near;
  world.queryBounds(Bounds({6, 0, 0}, {0.2f, 0.2f, 0.2f}), near);
  ASSERT_EQ(near.size(), 1u);
  SurfacePoint s = near[0]->surfacePoint({6, 0.3f, 0});
  // The query point is inside, 0.3 from the centre, so the distance is negative: 0.3 - 0.5 = -0.2.
  // The normal still points outward.
  EXPECT_NEAR(s.distance, -0.2f, 1e-5f);
  EXPECT_NEAR(s.normal.y, 1, 1e-5f);
  EXPECT_NEAR(s.point.y, 0.5f, 1e-5f);
}

TEST(ColliderSurface, ClosestPointsOfEachShape) {
  Engine engine;
  // Shapes keep their default sizes. A point inside takes the nearest face: x = 0.4 in the box is
  // 0.1 from the +x face, giving -0.1 and a +x normal.
  struct Case {
    const char* shape;
    Vector3 query;
    float distance;
    Vector3 normal;
  } cases[] = {
      {"box", {0, 2, 0}, 1.5f, {0, 1, 0}},        {"box", {0.4f, 0.1f, 0}, -0.1f, {1, 0, 0}},
      {"sphere", {0, 0, -3}, 2.5f, {0, 0, -1}},   {"capsule", {0, 3, 0}, 2, {0, 1, 0}},
      {"capsule", {2, 0.2f, 0}, 1.5f, {1, 0, 0}}, {"mesh", {0, 2, 0}, 1.5f, {0, 1, 0}},
      {"mesh", {0, 0.3f, 0}, -0.2f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Node& n = engine.createNode(c.shape);
    n.setPosition({0, 0, 0});
    Collider* col = nullptr;
    std::string s = c.shape;
    if (s == "box") col = &n.addComponent<BoxCollider>();
    if (s == "sphere") col = &n.addComponent<SphereCollider>();
    if (s == "capsule") col = &n.addComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
    if (s == "mesh") col = &n.addComponent<MeshCollider>();        // unit cube hull
    SurfacePoint p = col->surfacePoint(c.query);
    SCOPED_TRACE(s);
    EXPECT_NEAR(p.distance, c.distance, 0.02f);
    EXPECT_NEAR(Vector3::dot(p.normal, c.normal), 1, 1e-3f);
    n.destroy();
    // A frame of zero length follows each destroy, so the next shape can be built at the same
    // origin without time moving on.
    engine.frame(0);
  }
}

}  // namespace ra::test
