/*
 * Builds one scene from scratch in a fresh engine per run and compares hashes of the final poses,
 * so state shared between engines or an order that varies between runs shows as a mismatch. Poses
 * are folded in creation order, since the hash depends on order.
 */
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/physics/Joint.h"

namespace ra::test {

namespace {

/// A pile of boxes and a jointed pair stepped for n steps; returns a hash of every pose's bits.
uint64_t runPile(int steps) {
  Engine engine;
  Node& f = engine.createNode("Floor");
  f.setPosition({0, -0.5f, 0});
  f.addComponent<BoxCollider>().setSize({20, 1, 20});
  std::vector<Node*> nodes;
  for (int i = 0; i < 12; ++i) {
    Node& n = engine.createNode("Box" + std::to_string(i));
    n.setPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
    n.setEulerAngles({float(i) * 7, float(i) * 13, 0});
    n.addComponent<BoxCollider>();
    n.addComponent<RigidBody>().setMass(1 + float(i));
    nodes.push_back(&n);
  }
  auto& hinge = nodes[1]->addComponent<HingeJoint>();
  hinge.connectedBody = nodes[0]->getComponent<RigidBody>();
  for (int i = 0; i < steps; ++i) engine.frame(engine.time().fixedDeltaTime);
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](float v) {
    uint32_t bits;
    // Copying the raw bits makes even a last-bit difference, or 0 against -0, change the hash.
    std::memcpy(&bits, &v, 4);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (Node* n : nodes) {
    Vector3 p = n->position();
    Quaternion q = n->rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
  }
  return h;
}

}  // namespace

TEST(PhysicsDeterminism, SameSceneSteppedTwiceGivesBitIdenticalPoses) {
  uint64_t first = runPile(150);
  EXPECT_EQ(first, runPile(150));
  // One step fewer must hash differently, which shows that the hash reacts to motion.
  EXPECT_NE(first, runPile(149));
}

}  // namespace ra::test
