// Trails behind flung bodies: only tagged bodies past the start speed get one, it follows its body
// until the body slows or its node goes, then fades and returns to the pool; never more than the
// cap at once, and the pool reuses its instances instead of making new ones.
#include "EffectsFixture.h"
#include "effects/FlingTrails.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/TrailRenderer.h"

namespace ra::test {
namespace {

struct FlingTrailsTest : EffectsTest {
  FlingTrails* trails = nullptr;
  void SetUp() override {
    EffectsTest::SetUp();
    PhysicsSettings s = engine.subsystem<PhysicsWorld>().settings();
    s.gravity = Vector3{};
    engine.subsystem<PhysicsWorld>().setSettings(s);
  }
  RigidBody& body(const char* tag, Vector3 at) {
    Node& n = engine.createNode(tag);
    n.tag = tag;
    n.setPosition(at);
    auto& b = n.addComponent<RigidBody>();
    b.setUseGravity(false);
    return b;
  }
  void start(int maxTrails = 6) {
    trails = &engine.createNode("Effects").addComponent<FlingTrails>();
    trails->TrailPrefab = TemplateRef("templates/trail.json");
    trails->MaxTrails = maxTrails;
    run(kFrame);
  }
};

TEST_F(FlingTrailsTest, OnlyFastTaggedBodiesGetATrailThatFollowsThemUntilTheySlow) {
  RigidBody& enemy = body("Enemy", {0, 0, 0});
  RigidBody& crate = body("Draggable", {0, 0, 10});
  RigidBody& other = body("Untagged", {0, 0, 20});
  start();
  enemy.setVelocity({20, 0, 0});
  crate.setVelocity({3, 0, 0});  // below the start speed
  other.setVelocity({20, 0, 0});
  run(0.2f);
  ASSERT_EQ(trails->activeTrails(), 1);
  std::vector<TrailRenderer*> drawn = engine.findAll<TrailRenderer>();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(Vector3::distance(drawn[0]->node().position(), enemy.position()), 0, 0.5f);
  EXPECT_GT(drawn[0]->points().size(), 2u);

  enemy.setVelocity({1, 0, 0});
  run(2 * kFrame);
  EXPECT_EQ(trails->activeTrails(), 0);
  EXPECT_FALSE(drawn[0]->emitting);
  EXPECT_TRUE(engine.subsystem<ObjectPool>().isSpawned(drawn[0]->node()));  // still fading
  run(0.5f);
  EXPECT_FALSE(engine.subsystem<ObjectPool>().isSpawned(drawn[0]->node()));
}

TEST_F(FlingTrailsTest, TheCapHoldsAndThePoolReusesItsTrails) {
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 4; ++i) bodies.push_back(&body("Enemy", {0, float(i) * 5, 0}));
  start(2);
  for (int round = 0; round < 3; ++round) {
    for (RigidBody* b : bodies) b->setVelocity({20, 0, 0});
    run(0.1f);
    EXPECT_EQ(trails->activeTrails(), 2) << round;
    for (RigidBody* b : bodies) b->setVelocity({});
    run(0.6f);
    EXPECT_EQ(trails->activeTrails(), 0) << round;
  }
  EXPECT_EQ(engine.subsystem<ObjectPool>().instanceCount(), 2u);
}

TEST_F(FlingTrailsTest, ABodyWhoseNodeGoesLeavesItsTrailBehind) {
  RigidBody& enemy = body("Enemy", {0, 0, 0});
  start();
  enemy.setVelocity({20, 0, 0});
  run(0.1f);
  ASSERT_EQ(trails->activeTrails(), 1);
  enemy.node().setActive(false);  // a dead enemy's root
  run(kFrame);
  EXPECT_EQ(trails->activeTrails(), 0);
}

}  // namespace
}  // namespace ra::test
