// The bot's path for the arm's tip: round a platform overhead, over a wall, and none into a closed
// box or out of reach; every leg of a found path is clear for the tip's box.
#include <gtest/gtest.h>

#include <vector>

#include "app/TipRoute.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra::test {
namespace {

struct Box {
  Vector3 at, size;
};

struct RouteCase {
  const char* name;
  std::vector<Box> solids;
  Vector3 tip, target;
  float reach;
  bool found;
};

TEST(TipRoute, GoesRoundWhatIsInTheWayOrSaysThereIsNoWay) {
  const RouteCase cases[] = {
      {"platform overhead", {{{0, 3, 0}, {4, 0.4f, 3}}}, {0, 1, 0}, {0, 4.5f, 0}, 20, true},
      {"wall between", {{{0, 1, 0}, {0.4f, 4, 3}}}, {-2, 0.5f, 0}, {2, 0.5f, 0}, 20, true},
      {"closed box",
       {{{0, 2, 0}, {3, 0.2f, 3}},
        {{0, -2, 0}, {3, 0.2f, 3}},
        {{-1.5f, 0, 0}, {0.2f, 4, 3}},
        {{1.5f, 0, 0}, {0.2f, 4, 3}}},
       {-4, 0, 0},
       {0, 0, 0},
       20,
       false},
      {"out of reach", {{{0, 3, 0}, {4, 0.4f, 3}}}, {0, 1, 0}, {0, 4.5f, 0}, 3, false},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    for (const Box& b : c.solids) {
      Node& n = engine.createNode("Solid");
      n.setPosition(b.at);
      n.addComponent<BoxCollider>().setSize(b.size);
    }
    PhysicsWorld& world = engine.subsystem<PhysicsWorld>();
    TipRouteQuery q;
    q.tip = c.tip;
    q.target = c.target;
    q.reachCentre = c.tip;
    q.reach = c.reach;
    ASSERT_FALSE(tipWayClear(world, q, c.tip, c.target)) << "the case needs a way round";
    std::vector<Vector3> path;
    ASSERT_EQ(planTipPath(world, q, path), c.found);
    if (!c.found) continue;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), c.target);
    Vector3 from = c.tip;
    for (Vector3 p : path) {
      EXPECT_TRUE(tipWayClear(world, q, from, p)) << p.x << ", " << p.y;
      EXPECT_LE(Vector3::distance(p, q.reachCentre), q.reach);
      from = p;
    }
  }
}

}  // namespace
}  // namespace ra::test
