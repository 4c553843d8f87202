/*
 * Exercises the pool's cycle of spawn, return and reuse, including delayed returns, misuse and
 * instances destroyed behind its back. Templates are told apart by key, and a Probe on the
 * instance counts lifecycle calls, so a reused instance can be recognised by its counters as well
 * as its address. Delayed returns and destruction need engine frames to take effect, which is why
 * many tests run frames between a call and its check.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/PooledInstance.h"

namespace ra {
namespace {

constexpr float kDt = 1 / 60.0f;

/// Counts its lifecycle calls so reuse can be told from creation.
struct Probe : Component {
  int created = 0, enabled = 0, disabled = 0;
  void onCreate() override { ++created; }
  void onEnable() override { ++enabled; }
  void onDisable() override { ++disabled; }
};

// Each call builds a new template object, so reuse across calls rests on the key alone. The scale
// of 2 differs from the usual 1, so a reset to the template's scale can be told from a reset to
// identity.
PoolTemplate probeTemplate(const std::string& key = "probe") {
  return {key, [](Engine& e, Node& stage) {
            Node& n = e.createNode("Spark", &stage);
            n.setLocalScale({2, 2, 2});
            n.addComponent<Probe>();
            n.createChild("Child");
            return &n;
          }};
}

struct PoolFixture : ::testing::Test {
  Engine engine;
  ObjectPool& pool = engine.subsystem<ObjectPool>();
  LogCapture log;
};

TEST_F(PoolFixture, ReturnedInstanceIsReusedWithEnableNotCreation) {
  Probe* a = pool.spawn<Probe>(probeTemplate(), {1, 2, 3}, Quaternion::identity());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->node().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(a->created, 1);
  // Exactly one enable: building the instance under the stage node must not add another.
  EXPECT_EQ(a->enabled, 1);
  pool.despawn(a->node());
  EXPECT_FALSE(a->node().activeSelf());
  EXPECT_EQ(a->disabled, 1);
  EXPECT_EQ(pool.availableCount("probe"), 1u);

  Probe* b = pool.spawn<Probe>(probeTemplate(), {4, 5, 6}, Quaternion::euler(0, 90, 0));
  EXPECT_EQ(b, a);
  EXPECT_EQ(b->created, 1);
  // Reuse enables the same component again, while its creation count stays at 1.
  EXPECT_EQ(b->enabled, 2);
  EXPECT_EQ(b->node().position(), (Vector3{4, 5, 6}));
  EXPECT_EQ(pool.instanceCount(), 1u);
  // Another template never gets this instance.
  Probe* c = pool.spawn<Probe>(probeTemplate("other"), {}, {});
  EXPECT_NE(c, a);
}

TEST_F(PoolFixture, ReuseRestoresTheTemplatesScale) {
  Node* n = pool.spawn(probeTemplate(), {}, {});
  n->setLocalScale({5, 5, 5});
  pool.despawn(*n);
  // The scale set during the earlier use must not leak into this one.
  EXPECT_EQ(pool.spawn(probeTemplate(), {}, {})->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(PoolFixture, ParentWithAndWithoutKeepingTheWorldPose) {
  PoolTemplate tpl{"offset", [](Engine& e, Node& stage) {
                     Node& n = e.createNode("Marker", &stage);
                     n.setLocalPosition({1, 0, 0});
                     return &n;
                   }};
  Node& parent = engine.createNode("Parent");
  parent.setPosition({10, 0, 0});
  // Without keeping the world pose, the template's offset of 1 counts from the parent at 10,
  // giving 11.
  Node* local = pool.spawn(tpl, &parent, false);
  EXPECT_EQ(local->parent(), &parent);
  EXPECT_EQ(local->position(), (Vector3{11, 0, 0}));
  // Keeping the world pose leaves the node at x = 1, although its parent is at 10.
  Node* world = pool.spawn(tpl, &parent, true);
  EXPECT_EQ(world->parent(), &parent);
  EXPECT_EQ(world->position(), (Vector3{1, 0, 0}));
  // A returned instance leaves its parent, so destroying the parent does not take it along.
  pool.despawn(*local);
  parent.destroy();
  engine.frame(kDt);
  // The other instance was still under the parent and went with it, so the returned one is what
  // the pool has left to give.
  Node* again = pool.spawn(tpl, {}, {});
  EXPECT_EQ(again, local);
}

TEST_F(PoolFixture, DelayedReturnHappensAfterScaledSeconds) {
  engine.time().timeScale = 0.5f;
  Node* n = pool.spawn(probeTemplate(), {}, {});
  pool.despawn(*n, 0.5f);
  int frames = 0;
  // The cap ends the loop if the return never happens, so the test fails instead of hanging.
  while (pool.isSpawned(*n) && frames < 200) {
    engine.frame(kDt);
    ++frames;
  }
  // 0.5 scaled seconds at half speed: one real second.
  EXPECT_EQ(frames, 60);
}

TEST_F(PoolFixture, StaleDelayedReturnDoesNotEndTheNextUse) {
  Node* n = pool.spawn(probeTemplate(), {}, {});
  // This request is still pending when the node is returned by hand and spawned again. It belongs
  // to the earlier use and must not touch the new one.
  pool.despawn(*n, 0.1f);
  pool.despawn(*n);
  Node* again = pool.spawn(probeTemplate(), {}, {});
  ASSERT_EQ(again, n);
  // Twenty frames are about 0.33 s, well past the 0.1 s delay.
  for (int i = 0; i < 20; ++i) engine.frame(kDt);
  EXPECT_TRUE(pool.isSpawned(*n));
  // The outdated request has to lapse silently, not be tried and warned about.
  EXPECT_FALSE(log.contains("already back"));
}

TEST_F(PoolFixture, DoubleReturnAndForeignNodesWarnAndChangeNothing) {
  Node* n = pool.spawn(probeTemplate(), {}, {});
  pool.despawn(*n);
  pool.despawn(*n);
  EXPECT_EQ(log.count("already back in the pool"), 1);
  EXPECT_EQ(pool.availableCount("probe"), 1u);
  EXPECT_EQ(pool.spawn(probeTemplate(), {}, {}), n);
  EXPECT_NE(pool.spawn(probeTemplate(), {}, {}), n);  // it was listed once, not twice

  Node& stranger = engine.createNode("Stranger");
  pool.despawn(stranger);
  pool.despawn(stranger, 1.0f);
  // No frame has run, so the delayed form must also refuse a foreign node at the call, not when
  // the delay ends.
  EXPECT_EQ(log.count("was not spawned by the pool"), 2);
  EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(PoolFixture, MissingTemplateGivesNone) {
  // A template with no create function and one whose function returns null both give null, so
  // callers have to check the result.
  EXPECT_EQ(pool.spawn(PoolTemplate{}, {}, {}), nullptr);
  PoolTemplate failing{"broken", [](Engine&, Node&) -> Node* { return nullptr; }};
  EXPECT_EQ(pool.spawn(failing, nullptr, false), nullptr);
}

TEST_F(PoolFixture, InstancesDestroyedWithTheSceneAreReplaced) {
  Node* n = pool.spawn(probeTemplate(), {}, {});
  // Leaves a return pending when the scene is unloaded, so the following frame must cope with a
  // node that is gone. The second instance covers the idle case.
  pool.despawn(*n, 5.0f);
  Node* idle = pool.spawn(probeTemplate(), {}, {});
  pool.despawn(*idle);
  engine.unloadScene();
  engine.frame(kDt);
  EXPECT_EQ(pool.instanceCount(), 0u);
  Probe* fresh = pool.spawn<Probe>(probeTemplate(), {}, {});
  ASSERT_TRUE(fresh);
  // A creation count of 1 on a new Probe shows that the instance was built again.
  EXPECT_EQ(fresh->created, 1);
}

// Idle instances destroyed by other code (not with their scene) are dropped when their turn
// comes, and every returned instance goes back to its own template, whichever was spawned last.
TEST_F(PoolFixture, IdleInstancesDestroyedElsewhereAreSkippedAndTemplatesKeepTheirOwn) {
  Node* a1 = pool.spawn(probeTemplate("a"), {}, {});
  Node* b1 = pool.spawn(probeTemplate("b"), {}, {});
  Node* a2 = pool.spawn(probeTemplate("a"), {}, {});
  pool.despawn(*a1);
  pool.despawn(*b1);
  pool.despawn(*a2);
  EXPECT_EQ(pool.availableCount("a"), 2u);
  EXPECT_EQ(pool.availableCount("b"), 1u);
  // Destroys an idle instance without telling the pool; after the frame it no longer counts as
  // available.
  a2->destroy();
  engine.frame(kDt);
  EXPECT_EQ(pool.availableCount("a"), 1u);
  EXPECT_EQ(pool.spawn(probeTemplate("b"), {}, {}), b1);
  EXPECT_EQ(pool.spawn(probeTemplate("a"), {}, {}), a1);
  // The only surviving instance of "a" is in use, so this one has to be built.
  Probe* fresh = pool.spawn<Probe>(probeTemplate("a"), {}, {});
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->created, 1);
  // a1, b1 and the new one; the destroyed a2 is no longer counted.
  EXPECT_EQ(pool.instanceCount(), 3u);
}

TEST_F(PoolFixture, EveryInstanceCarriesAMarkOfItsTemplateAndUse) {
  Node* n = pool.spawn(probeTemplate("sparks"), {}, Quaternion::identity());
  ASSERT_TRUE(n);
  auto* mark = n->getComponent<PooledInstance>();
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->templateKey, "sparks");
  EXPECT_TRUE(mark->spawned);
  EXPECT_EQ(mark->spawnCount, 1u);
  pool.despawn(*n, 0.1f);
  engine.frame(kDt);
  EXPECT_TRUE(mark->spawned);  // not due yet
  // The delay of 0.1 s is six frames of 1/60 s. With the frame above this makes seven, which
  // leaves a margin for rounding.
  for (int i = 0; i < 6; ++i) engine.frame(kDt);
  EXPECT_FALSE(mark->spawned);
  ASSERT_EQ(pool.spawn(probeTemplate("sparks"), {}, Quaternion::identity()), n);
  EXPECT_TRUE(mark->spawned);
  EXPECT_EQ(mark->spawnCount, 2u);
  // Reuse updates the existing mark and doesn't add a second one.
  EXPECT_EQ(n->getComponents<PooledInstance>().size(), 1u);

  // A mark removed by other code is not written after it is gone; one put back is kept current.
  pool.despawn(*n);
  mark->destroy();
  engine.frame(kDt);
  ASSERT_EQ(pool.spawn(probeTemplate("sparks"), {}, Quaternion::identity()), n);
  // The pool doesn't put a removed mark back; the instance is still reused without it.
  EXPECT_EQ(n->getComponent<PooledInstance>(), nullptr);
  pool.despawn(*n);
  auto& again = n->addComponent<PooledInstance>();
  ASSERT_EQ(pool.spawn(probeTemplate("sparks"), {}, Quaternion::identity()), n);
  EXPECT_TRUE(again.spawned);
  // The third use ran without a mark but still counted, so the count can't live in the mark alone:
  // a new mark is given the full total.
  EXPECT_EQ(again.spawnCount, 4u);
}

}  // namespace
}  // namespace ra
