// The solver: stretch and spring-back, static attachments, disabling, solver space.
#include <gtest/gtest.h>

#include "RopeFixture.h"

namespace ra::test {
namespace {

using Group = ParticleAttachment::ParticleGroup;

// The far end is pulled from x 2 to x 3, so the rope spans 1.5 times the distance between its
// control points. It must show that stretch while held and lose it once released.
TEST_F(RopeTest, CurrentLengthExceedsRestWhenPulledAndReturnsWhenReleased) {
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {2, 0, 0}));
  Node& start = attach(Group::First, {0, 0, 0});
  // Added second, so it is entry 1 of getComponents further down, the one disabled to let the rope
  // go.
  Node& end = attach(Group::Last, {2, 0, 0});
  (void)start;
  step(20);
  float rest = rope.restLength();
  for (int i = 0; i < 50; ++i) {
    // Each step moves the end by 0.02: i = 0 gives x 2.02 and i = 49 gives x 3.
    end.setPosition({2 + 1.0f * float(i + 1) / 50, 0, 0});
    step();
  }
  step(10);
  EXPECT_GT(rope.currentLength(), rest * 1.45f);
  // Let go of the far end: the rope springs back to its rest length and hangs.
  ropeNode.getComponents<ParticleAttachment>()[1]->setEnabled(false);
  step(150);
  EXPECT_NEAR(rope.currentLength(), rest, rest * 0.01f);
  EXPECT_LT(worstStretch(), 0.01f);
}

TEST_F(RopeTest, StaticAttachmentFollowsItsNodeExactlyInARotatedSolver) {
  solverNode.setPosition({1, 2, 3});
  solverNode.setEulerAngles({0, 90, 30});
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {0, -2, 0}));
  // Particles are stored in solver space and nodes are placed here in world space; first()
  // converts through the solver's frame, so the attachment starts without an offset.
  Node& start = attach(Group::First, first());
  for (int i = 0; i < 100; ++i) {
    start.setPosition({std::sin(float(i) * 0.3f) * 2, 3 + std::cos(float(i) * 0.17f), float(i) * 0.05f});
    step();
    // Checked after every step, so a lag of even one step fails at its index.
    ASSERT_LT((first() - start.position()).length(), 1e-4f) << i;
  }
}

TEST_F(RopeTest, DisabledSolverFreezesTheRope) {
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {2, 0, 0}));
  attach(Group::First, {0, 0, 0});
  step(5);
  std::vector<Vector3> before = rope.particles().x;
  long steps = solver.stepCount();
  solver.setEnabled(false);
  step(30);
  EXPECT_EQ(rope.particles().x, before);
  EXPECT_EQ(solver.stepCount(), steps);
  solver.setEnabled(true);
  step();
  // One step is enough to move the free particles, which shows that the rope was frozen and not
  // merely at rest.
  EXPECT_NE(rope.particles().x, before);
}

TEST_F(RopeTest, RemovedRopeKeepsItsShapeAndResumesWhenAddedBack) {
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {2, 0, 0}));
  step(5);
  std::vector<Vector3> before = rope.particles().x;
  rope.removeFromSolver();
  EXPECT_FALSE(rope.inSolver());
  step(5);
  EXPECT_EQ(rope.particles().x, before);
  rope.addToSolver();
  step();
  EXPECT_NE(rope.particles().x, before);
}

TEST_F(RopeTest, HangingRopeStaysWithinOnePercentOfItsRestLength) {
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {7, 0, 0}, 0.1f));  // the arm at full length
  attach(Group::First, {0, 0, 0});
  step(300);
  // More than 130 particles over a length of 7 makes elements shorter than about 0.054, a long
  // chain in which small errors add up.
  EXPECT_GT(rope.particleCount(), 130);
  EXPECT_LT(worstStretch(), 0.01f);
  EXPECT_NEAR(rope.currentLength(), rope.restLength(), rope.restLength() * 0.01f);
  EXPECT_NEAR(last().x, 0, 0.3f);  // hangs straight down after swinging out
  EXPECT_LT(last().y, -6.5f);
}

TEST_F(RopeTest, ElementsRunInOrderWithSolverIndices) {
  Node& other = engine.createNode("Other", &solverNode);
  Rope& second = other.addComponent<Rope>();
  second.setBlueprint(straightBlueprint({0, 1, 0}, {1, 1, 0}));
  // The blueprints are set in the opposite order to the ropes' creation, yet the fixture's rope
  // must hold the lower solver indices.
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {1, 0, 0}));
  auto elements = second.elements();
  ASSERT_EQ(int(elements.size()), second.particleCount() - 1);
  int offset = rope.particleCount();  // the fixture's rope joined the solver first
  for (int k = 0; k < int(elements.size()); ++k) {
    EXPECT_EQ(elements[size_t(k)].particle1, offset + k);
    EXPECT_EQ(elements[size_t(k)].particle2, offset + k + 1);
    EXPECT_EQ(solver.particlePosition(elements[size_t(k)].particle1), second.particlePosition(k));
    EXPECT_FLOAT_EQ(elements[size_t(k)].restLength, second.spacing());
  }
  EXPECT_EQ(solver.particleCount(), rope.particleCount() + second.particleCount());
}

}  // namespace
}  // namespace ra::test
