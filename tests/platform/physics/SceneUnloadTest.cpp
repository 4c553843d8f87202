#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace ra {
namespace {

// Scene loads destroy every body at once; the world must forget them before new ones arrive.
TEST(PhysicsSceneUnload, BodiesAddedAfterAnUnloadDoNotSeeTheOldOnes) {
  Engine engine;
  for (int round = 0; round < 2; ++round) {
    Node& a = engine.createNode("A");
    a.addComponent<RigidBody>();
    a.addComponent<SphereCollider>();
    Node& child = a.createChild("Child");
    child.addComponent<BoxCollider>();
    Node& floor = engine.createNode("Floor");
    floor.addComponent<BoxCollider>();
    engine.frame(0.04f);
    engine.unloadScene();
  }
  Node& b = engine.createNode("B");
  b.addComponent<RigidBody>();
  b.addComponent<CapsuleCollider>();
  engine.frame(0.04f);
  EXPECT_EQ(engine.sceneRoots().size(), 1u);
}

}  // namespace
}  // namespace ra
