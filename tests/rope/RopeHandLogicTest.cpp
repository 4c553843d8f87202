// The rope hand controller: the build across frames and physics steps, touches before and after
// it, the branches of one frame, the rest-length sequence, the reach test and the hold that starts
// in the next physics step, the hand's turn, trigger detection and the release launch.
#include <gtest/gtest.h>

#include <algorithm>

#include "ArmFixture.h"
#include "enemies/EnemyBrain.h"
#include "support/ExpectNear.h"

namespace ra::test {
namespace {

using RopeHandLogicTest = ArmTest;

TEST_F(RopeHandLogicTest, BuildPlacesTheArmAndRunsAfterTwoPhysicsSteps) {
  // The blueprint is in the controller's local space.
  buildArm([&] { solverNode->setPosition({0.5f, 0.25f, 0}); });
  // At once: the static nodes, the shoulder attachment and the drag point are in place and the
  // rope has its generated particles; nothing runs yet.
  expectNear(staticShoulder->position(), shoulder->position(), 1e-6f);
  expectNear(staticHand->position(), hand->position(), 1e-6f);
  expectNear(shoulderTarget->position(), shoulder->position(), 1e-6f);
  expectNear(dragPoint->position(), hand->position(), 1e-6f);
  ASSERT_TRUE(rhl->blueprint);
  const RopeBlueprint& bp = *rhl->blueprint;
  EXPECT_FLOAT_EQ(bp.resolution, 0.5f);
  EXPECT_FLOAT_EQ(bp.thickness, 0.1f);
  ASSERT_EQ(bp.controlPointCount(), 2);
  Vector3 d = (hand->position() - shoulder->position()).normalized();
  struct Expected {
    const char* name;
    Vector3 position, in, out;
  } expected[] = {{"Hook start", {-2.5f, -2.25f, 0}, d * 0.01f, d * -0.01f},
                  {"Hook end", {-2.0f, -2.25f, 0}, d * -0.01f, d * 0.01f}};
  for (int i = 0; i < 2; ++i) {
    const RopeControlPoint& c = bp.controlPoints()[size_t(i)];
    EXPECT_EQ(c.name, expected[i].name);
    expectNear(c.position, expected[i].position, 1e-5f);
    expectNear(c.inTangent, expected[i].in, 1e-7f);
    expectNear(c.outTangent, expected[i].out, 1e-7f);
  }
  // What the solver gets from the two points: every particle of the arm weighs 0.1 kg, is as thick
  // as the blueprint, collides through the arm's filter and starts white.
  const RopeParticles& parts = rope->particles();
  ASSERT_GT(parts.count(), 1);
  for (size_t i = 0; i < size_t(parts.count()); ++i) {
    EXPECT_FLOAT_EQ(parts.mass[i], 0.1f) << "particle " << i;
    EXPECT_FLOAT_EQ(parts.radius[i], 0.1f) << "particle " << i;
    EXPECT_EQ(int32_t(parts.filter[i]), -0xFFFF) << "particle " << i;
    EXPECT_EQ(parts.color[i], Color::white()) << "particle " << i;
  }
  EXPECT_EQ(rope->blueprint(), rhl->blueprint);
  EXPECT_NEAR(rope->restLength(), 0.5f, 0.01f);
  EXPECT_FALSE(rhl->isInitialized);

  // 60 Hz frames: the first has no physics step, so the build has not moved on.
  frame(kFrame60);
  EXPECT_EQ(engine.physicsStepCount(), 0);
  EXPECT_FALSE(rhl->cursor);
  EXPECT_NEAR(rope->restLength(), 0.5f, 0.01f);
  frame(kFrame60);  // first step: the cursor sets the rest length
  EXPECT_EQ(engine.physicsStepCount(), 1);
  EXPECT_EQ(rhl->cursor, cursor);
  EXPECT_NEAR(rope->restLength(), 5, 1e-3f);
  EXPECT_FALSE(rhl->isInitialized);
  EXPECT_FALSE(dph->isInitialized);
  frame(kFrame60);  // second step: running
  EXPECT_EQ(engine.physicsStepCount(), 2);
  EXPECT_TRUE(rhl->isInitialized);
  EXPECT_TRUE(dph->isInitialized);
  EXPECT_FLOAT_EQ(tube->thicknessScale, 0.5f);
  // The build ended in this frame's physics step, so this frame's work already copied the length.
  EXPECT_NEAR(rhl->currentRHLength, 5, 1e-3f);
}

TEST_F(RopeHandLogicTest, SettingsCreatedBeforeTheControllerStillStartTheBuild) {
  buildArm([&] { settings->node().setSiblingIndex(0); });
  frames(3);
  EXPECT_TRUE(rhl->isInitialized);
}

TEST_F(RopeHandLogicTest, MissingNodesAreReportedAndNothingIsBuilt) {
  LogCapture log;
  buildArm([&] { rhl->StaticHand = nullptr; });
  frames(3);
  EXPECT_TRUE(log.contains("StaticHand is not set"));
  EXPECT_FALSE(rhl->isInitialized);
  EXPECT_FALSE(rope->loaded());
}

TEST_F(RopeHandLogicTest, TouchesBeforeTheBuildAndAfterTheEndStartNothing) {
  prop({1, 2, 0});
  buildArm();
  LogCapture log;
  Vector3 parked = dragPoint->position();
  press({1, 2, 0});
  frame(kFrame60);
  lift({1, 2, 0});
  frame(kFrame60);
  EXPECT_FALSE(log.contains("detecting"));
  expectNear(dragPoint->position(), parked, 1e-6f);
  EXPECT_EQ(rhl->runningSequenceCount(), 1u);  // only the build
  frames(3);
  ASSERT_TRUE(rhl->isInitialized);
  EXPECT_EQ(rhl->runningSequenceCount(), 0u);

  rhl->UninitializeRHL();
  EXPECT_FALSE(dph->isInitialized);
  press({1, 2, 0});
  frame();
  frames(5);
  EXPECT_FALSE(log.contains("detecting"));
  expectNear(dragPoint->position(), parked, 1e-6f);
  EXPECT_EQ(rhl->runningSequenceCount(), 0u);
  EXPECT_NEAR(rope->restLength(), 5, 1e-3f);
}

// A finger already down when the build finishes is not a touch: the held branch would send the
// tip to it without the press that lengthens the arm, stretching the rope far past its limit.
TEST_F(RopeHandLogicTest, AFingerDownThroughTheBuildStartsNothingUntilTheNextPress) {
  buildArm();
  Vector3 parked = dragPoint->position();
  press({3, 3, 0});
  for (int i = 0; i < 10 && !rhl->isInitialized; ++i) frame();
  ASSERT_TRUE(rhl->isInitialized);
  parked = dragPoint->position();
  moveTo({3.5f, 3.5f, 0});
  frames(20);
  expectNear(dragPoint->position(), parked, 1e-6f);
  EXPECT_NEAR(rope->restLength(), 5, 1e-3f);
  EXPECT_LT(rope->currentLength(), rope->restLength() * 1.2f);
  lift({3.5f, 3.5f, 0});
  frames(3);
  EXPECT_EQ(dph->runningSequenceCount(), 0u) << "no touch, no retraction";
  press({3, 3, 0});
  frames(20);
  EXPECT_GT(Vector3::distance(dragPoint->position(), parked), 1.0f) << "a fresh press does start a touch";
}

TEST_F(RopeHandLogicTest, PressOnEmptySpaceReachesAndLengthensThenRetractsAndShortens) {
  buildAndRun();
  Vector3 finger{2, 3, 0};
  press(finger);
  frame();
  expectNear(dragPoint->position(), finger);
  EXPECT_FALSE(rhl->hasDetected);
  float longest = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    longest = std::max(longest, rope->restLength());
    EXPECT_GE(rope->restLength(), 5 - 1e-3f);
    EXPECT_LE(rope->restLength(), 7 + 1e-3f);
  }
  EXPECT_GT(longest, 6.8f);
  EXPECT_EQ(rhl->runningSequenceCount(), 0u);  // the length sequence ended near 7
  lift(finger);
  frame();
  EXPECT_FALSE(rhl->canDragObject);
  for (int i = 0; i < 200 && dragPoint->parent() != returnPos; ++i) frame();
  EXPECT_EQ(dragPoint->parent(), returnPos);
  frames(120);
  EXPECT_NEAR(rope->restLength(), 5, 0.2f);
  EXPECT_EQ(rhl->runningSequenceCount(), 0u);
}

TEST_F(RopeHandLogicTest, LengthSequenceMovesOneFrameStepAndStopsOneFrameAfterComingClose) {
  buildAndRun();
  rhl->LengthChangeSpeed = 10;  // t = 0.2 per 0.02 s frame
  press({2, 3, 0});
  frame();
  // The press frame's step starts from the copied 5: 5 + 2 * 0.2.
  EXPECT_NEAR(rope->restLength(), 5.4f, 1e-3f);
  float expected = 5.4f;
  int frameCount = 1;
  while (rhl->runningSequenceCount() > 0 && frameCount < 100) {
    // This frame's pass tests the length copied in this frame, which the previous pass set.
    float copied = rope->restLength();
    frame();
    ++frameCount;
    bool closeBefore = std::abs(copied - 7) <= 0.2f;
    expected += (7 - expected) * 0.2f;
    EXPECT_NEAR(rope->restLength(), expected, 1e-3f) << frameCount;
    // The pass that finds the copy close still changes the length, and the sequence ends with
    // the next frame.
    if (closeBefore) {
      frame();
      EXPECT_EQ(rhl->runningSequenceCount(), 0u);
      EXPECT_NEAR(rope->restLength(), expected, 1e-3f);
      break;
    }
  }
  EXPECT_EQ(rhl->runningSequenceCount(), 0u);
  EXPECT_GT(rope->restLength(), 6.8f);
}

TEST_F(RopeHandLogicTest, ANewLengthSequenceReplacesTheRunningOne) {
  buildAndRun();
  rhl->LengthChangeSpeed = 1;
  press({2, 3, 0});
  frames(3);
  EXPECT_EQ(rhl->runningSequenceCount(), 1u);
  float mid = rope->restLength();
  lift({2, 3, 0});
  frame();
  EXPECT_EQ(rhl->runningSequenceCount(), 1u);
  EXPECT_LT(rope->restLength(), mid);
}

TEST_F(RopeHandLogicTest, PressHeldAndReleaseInOneFrameRunInThatOrder) {
  Draggable& box = prop({1.5f, 2, 0});
  buildAndRun();
  LogCapture log;
  Vector3 before = rhl->oldPos;
  solverNode->setPosition({0.25f, 0, 0});
  press({1.5f, 2, 0});
  lift({1.5f, 2, 0});
  frame();
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_EQ(log.lines().front().message, "detecting");
  EXPECT_EQ(log.lines().back().message, "reset drag");
  EXPECT_EQ(rhl->DetectedDraggable, &box);
  // The held pass ran: the tip went out, the node's position was recorded and the reach test saw
  // the tip inside the box, but the release came before any physics step could hold it.
  EXPECT_NE(rhl->oldPos, before);
  expectNear(rhl->oldPos, solverNode->position(), 1e-6f);
  EXPECT_FALSE(rhl->canDragObject);
  EXPECT_TRUE(dph->MouseCleared);
  EXPECT_EQ(dph->runningSequenceCount(), 1u);  // the retraction has started
  frames(3);
  EXPECT_FALSE(box.isBeingDragged());
}

TEST_F(RopeHandLogicTest, HoldStartsInThePhysicsStepAfterTheReachTest) {
  Draggable& box = prop({1.5f, 2, 0});
  buildAndRun();
  dph->launchSpeed = 12.5f;  // a quarter of the way per frame: several frames to reach
  Vector3 finger{1.5f, 2, 0};
  press(finger);
  frame();
  EXPECT_TRUE(rhl->hasDetected);
  int reachFrame = -1;
  for (int i = 0; i < 60 && reachFrame < 0; ++i) {
    EXPECT_FALSE(box.isBeingDragged());
    if (rhl->canDragObject)
      reachFrame = i;
    else
      frame();
  }
  ASSERT_GE(reachFrame, 1);
  EXPECT_TRUE(box.col->bounds().contains(dragPoint->position()));
  EXPECT_FALSE(box.isBeingDragged());  // the reach test ran after this frame's physics step
  // Next frame's physics step holds it and moves it under the finger with its grab offset.
  Vector3 finger2{1.0f, 2.5f, 0};
  moveTo(finger2);
  frame();
  EXPECT_TRUE(box.isBeingDragged());
  EXPECT_TRUE(box.rb->isKinematic());
  expectNear(box.node().position(), finger2 + dragger->CurrentOffset, 1e-3f);
  // Leaving the bounds does not end the hold.
  moveTo({-1, 4, 0});
  frames(2);
  EXPECT_TRUE(rhl->canDragObject);
  lift({-1, 4, 0});
  frame();
  EXPECT_FALSE(box.isBeingDragged());
  EXPECT_FALSE(box.rb->isKinematic());
}

TEST_F(RopeHandLogicTest, HandFollowsTheRopeOnlyBeyondThreeUnitsFromTheStaticHand) {
  buildAndRun();
  struct Case {
    float distance;
    bool followsRope;
  } cases[] = {{1, false}, {3.0f, false}, {3.01f, true}, {4, true}};
  for (const Case& c : cases) {
    dragPoint->setPosition(staticHand->position() + Vector3{c.distance, 0, 0});
    // Bend the rope's far part upward so that the two rules give different directions.
    for (int k = 0; k < rope->particleCount(); ++k) {
      float u = float(k) / float(rope->particleCount() - 1);
      rope->mutableParticles().x[size_t(k)] =
          solver->frame().toSolver(staticShoulder->position() + Vector3{u * 3, u * u * 3, 0});
    }
    rhl->HandRotation();
    Vector3 forward = handModel->forward();
    int k = int(std::floor(0.8f * float(rope->elementCount())));
    Vector3 p = solverNode->transformPoint(solver->particlePosition(rope->element(k).particle2));
    Vector3 ropeRule = (handModel->position() - p).normalized();
    Vector3 shoulderRule = (handModel->position() - staticShoulder->position()).normalized();
    expectNear(forward, c.followsRope ? ropeRule : shoulderRule, 1e-4f);
    EXPECT_GT((ropeRule - shoulderRule).length(), 0.1f) << c.distance;
  }
}

TEST_F(RopeHandLogicTest, ThicknessCallsChangeOnlyTheStoredValue) {
  buildAndRun();
  std::vector<float> radii = rope->particles().radius;
  press({2, 3, 0});
  frame();
  EXPECT_FLOAT_EQ(rhl->blueprint->thickness, 0.1f);
  lift({2, 3, 0});
  frame();
  EXPECT_FLOAT_EQ(rhl->blueprint->thickness, 0.05f);
  EXPECT_FLOAT_EQ(tube->thicknessScale, 0.5f);
  EXPECT_EQ(rope->blueprint(), rhl->blueprint);
  for (float r : rope->particles().radius) EXPECT_FLOAT_EQ(r, radii.front());
}

TEST_F(RopeHandLogicTest, TriggerContactsLookUnderTheFingerByTag) {
  Draggable& box = prop({1.5f, 2, 0});
  buildAndRun();
  moveTo({1.5f, 2, 0});
  frame();
  struct Case {
    const char* tag;
    bool detects;
  } cases[] = {{"Untagged", false}, {"Player", false}, {"Draggable", true}, {"Enemy", true}};
  for (const Case& c : cases) {
    rhl->DetectedDraggable = nullptr;
    rhl->hasDetected = false;
    Node& other = engine.createNode("Other");
    other.tag = c.tag;
    auto& col = other.addComponent<SphereCollider>();
    rhl->onTriggerEnter(col);
    EXPECT_EQ(rhl->hasDetected, c.detects) << c.tag;
    // What is picked is what lies under the finger, not what touched the trigger.
    EXPECT_EQ(rhl->DetectedDraggable.get(), c.detects ? &box : nullptr) << c.tag;
    other.destroy();
  }
}

}  // namespace
}  // namespace ra::test
