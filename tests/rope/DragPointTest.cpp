// The drag point: the shoulder cast, the obstruction rules over a touch, the approach rate, the
// retraction along a captured path with its parking, and retractions that overlap touches.
#include <gtest/gtest.h>

#include "ArmFixture.h"
#include "platform/data/AssetDatabase.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/DebugLines.h"
#include "support/ExpectNear.h"

namespace ra::test {
namespace {

// The shoulder sits at (-2, -2, 0) once the arm is built; a unit box at (0, -2, 0) blocks the
// horizontal line from it, so its near face is at x = -0.5.
class DragPointTest : public ArmTest {
 protected:
  void SetUp() override {
    ArmTest::SetUp();
    buildAndRun();
  }
  /// Moves the pointer (no button) and lets a frame apply it.
  void pointAt(Vector3 world) {
    moveTo(world);
    frame();
  }
  Vector3 mouse() const { return dph->CurrentMouseWorldPos(); }
};

TEST_F(DragPointTest, CastRunsFromTheShoulderTowardThePointerAndPastItByATenth) {
  pointAt({2, 1, 0});
  dph->RaycastInitalToMouse();
  Vector3 o = staticShoulder->position();
  expectNear(dph->dirToDP, ((mouse() - o)).normalized(), 1e-5f);
  EXPECT_NEAR(dph->distToDP, (mouse() - o).length() + 0.1f, 1e-4f);
  int64_t lines = engine.subsystem<DebugLines>().totalDrawn();
  dph->RaycastCurrentToMouse();
  EXPECT_EQ(engine.subsystem<DebugLines>().totalDrawn(), lines + 1);
  EXPECT_EQ(engine.subsystem<DebugLines>().lines().back().color, Color::blue());

  // A pointer on the cast origin: no direction, and the cast is only the slack long.
  dph->shoulderRaycatPos = nullptr;  // the cast then starts at the handler's own node
  root->setPosition(mouse());
  dph->RaycastCurrentToMouse();
  EXPECT_EQ(dph->dirToDP, Vector3::zero());
  EXPECT_NEAR(dph->distToDP, 0.1f, 1e-5f);
  EXPECT_FALSE(dph->MousePosCurrentlyObstructed);
}

TEST_F(DragPointTest, ApproachCoversLaunchSpeedTimesFrameTimeOfTheWay) {
  struct Case {
    float launchSpeed;
    float fraction;
  } cases[] = {{0, 0}, {25, 0.5f}, {50, 1}, {500, 1}};
  for (const Case& c : cases) {
    dragPoint->setPosition({-1, 0, 0});
    pointAt({3, 0, 0});
    dph->launchSpeed = c.launchSpeed;
    dph->RaycastInitalToMouse();
    dph->MoveToMouse(false);  // frame time is the last frame's 0.02 s
    expectNear(dragPoint->position(), Vector3{-1, 0, 0} + (mouse() - Vector3{-1, 0, 0}) * c.fraction);
  }
}

TEST_F(DragPointTest, TouchBehindAnObstacleStopsAtItUntilTheLineClearsThenFollowsForGood) {
  Node& box = obstacle({0, -2, 0}, {1, 1, 1});
  (void)box;
  pointAt({2, -2, 0});
  dph->RaycastInitalToMouse();
  EXPECT_TRUE(dph->MousePosWasObstructed);
  EXPECT_TRUE(dph->MousePosCurrentlyObstructed);
  EXPECT_FALSE(dph->MouseCleared);
  EXPECT_EQ(engine.subsystem<DebugLines>().lines().back().color, Color::red());

  // The tip's box stops against the obstacle's face (x = -0.5); from above it, it goes to the pointer.
  const float face = -0.5f - Player_DragPointHandler::kTipHalfSize;
  struct Step {
    Vector3 pointer;
    bool expectObstructed;
    bool followsPointer;
    Vector3 expected;  // the stop point, used when not following the pointer
    Vector3 tip;       // where the tip ends, its box outside the obstacle
  } steps[] = {
      {{2, -2, 0}, true, false, {-0.5f, -2, 0}, {face, -2, 0}},
      // The finger moves: the stop point slides along the obstacle's face.
      {{2, -1.8f, 0}, true, false, {-0.5f, -2 + 0.2f * 1.5f / 4, 0}, {face, -2 + 0.2f * 1.5f / 4, 0}},
      // The first clear frame already heads for the pointer, not for the world origin; the way
      // there goes through the obstacle, so the tip slides up its face.
      {{2, 0, 0}, false, true, {}, {face, 0, 0}},
      // Obstructed again: the touch has cleared, so the pointer is followed, round the obstacle.
      {{2, -2, 0}, false, true, {}, {2, -2, 0}},
      {{2.5f, -2.2f, 0}, false, true, {}, {2.5f, -2.2f, 0}},
  };
  for (const Step& s : steps) {
    pointAt(s.pointer);
    dph->MoveToMouse(false);
    EXPECT_EQ(dph->MousePosCurrentlyObstructed, s.expectObstructed) << s.pointer.x << "," << s.pointer.y;
    expectNear(dph->DP_desiredPos, s.followsPointer ? mouse() : s.expected);
    expectNear(dragPoint->position(), s.tip);
  }
  EXPECT_TRUE(dph->MouseCleared);
}

TEST_F(DragPointTest, TouchThatStartsClearIgnoresLaterObstacles) {
  obstacle({0, -2, 0}, {1, 1, 1});
  pointAt({2, 0, 0});
  dph->RaycastInitalToMouse();
  EXPECT_FALSE(dph->MousePosWasObstructed);
  for (Vector3 p : {Vector3{2, -2, 0}, Vector3{1.5f, -2.1f, 0}}) {
    pointAt(p);
    dph->MoveToMouse(false);
    expectNear(dph->DP_desiredPos, mouse());
    EXPECT_FALSE(dph->MousePosCurrentlyObstructed);
  }
}

TEST_F(DragPointTest, ReachedObjectLetsTheTipFollowThePointerWhileCastsGoOn) {
  obstacle({0, -2, 0}, {1, 1, 1});
  pointAt({2, -2, 0});
  dph->RaycastInitalToMouse();
  dph->MouseCleared = true;  // as the controller does when the tip has reached its object
  int64_t lines = engine.subsystem<DebugLines>().totalDrawn();
  pointAt({2, -1.9f, 0});
  dph->MoveToMouse(false);
  expectNear(dph->DP_desiredPos, mouse());
  EXPECT_TRUE(dph->MousePosCurrentlyObstructed);
  EXPECT_EQ(engine.subsystem<DebugLines>().totalDrawn(), lines + 1);
}

TEST_F(DragPointTest, OnlyBlockingLayersObstruct) {
  struct Case {
    int layer;
    bool obstructed;
  } cases[] = {{kBlockingLayer, true}, {0, false}, {kBlockingLayer + 1, false}};
  for (const Case& c : cases) {
    Node& box = obstacle({0, -2, 0}, {1, 1, 1}, c.layer);
    pointAt({2, -2, 0});
    dph->RaycastInitalToMouse();
    EXPECT_EQ(dph->MousePosWasObstructed, c.obstructed) << c.layer;
    box.destroy();
    frame();
  }
}

TEST_F(DragPointTest, CapturedPathRunsFromTheShoulderToTheLastElementsFirstParticle) {
  dph->TraceStuff();
  const auto& path = dph->TraceBackPointsVectors;
  ASSERT_EQ(int(path.size()), rope->elementCount());
  expectNear(path.front(), shoulderTarget->position(), 1e-4f);
  // The rope's very last particle (at the drag point) is not part of the path.
  Vector3 tip = solver->frame().toWorld(rope->particlePosition(rope->particleCount() - 1));
  EXPECT_GT((path.back() - tip).length(), 1e-4f);
  EXPECT_NEAR((path.back() - tip).length(), rope->element(rope->elementCount() - 1).restLength, 0.05f);

  // Not running: the previous path stays.
  auto before = path;
  rhl->UninitializeRHL();
  cursor->ChangeLength(2);
  dph->TraceStuff();
  EXPECT_EQ(dph->TraceBackPointsVectors, before);
}

TEST_F(DragPointTest, TracerMarkersComeFromThePoolAtEachPathPointForFourSeconds) {
  AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
  dph->showTracerPath = true;
  dph->gizPrefab = TemplateRef("templates/marker.json");
  dph->TraceStuff();
  AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  std::vector<Node*> markers;
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->name == "PathMarker") markers.push_back(root->child(i));
  ASSERT_EQ(markers.size(), dph->TraceBackPointsVectors.size());
  for (size_t i = 0; i < markers.size(); ++i) {
    expectNear(markers[i]->position(), dph->TraceBackPointsVectors[i], 1e-5f);
    EXPECT_TRUE(markers[i]->activeSelf());
  }
  frames(195);  // 3.9 s
  EXPECT_TRUE(engine.subsystem<ObjectPool>().isSpawned(*markers.front()));
  frames(10);
  EXPECT_FALSE(engine.subsystem<ObjectPool>().isSpawned(*markers.front()));
}

TEST_F(DragPointTest, RetractionVisitsThePathBackwardAndParksAtTheReturnNode) {
  dph->retractSpeed = 25;  // half of the remaining way per 0.02 s frame
  dragPoint->setPosition({20, 0, 0});
  dph->TraceBackPointsVectors = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
  dph->TraceBackPath();
  // Expected positions after each frame: point 2 is reached at once, then halving toward point 1
  // until within 0.8 of it, which parks in that same frame.
  const float xs[] = {20, 15, 12.5f, 11.25f};
  for (float x : xs) {
    frame();
    expectNear(dragPoint->position(), {x, 0, 0});
    EXPECT_NE(dragPoint->parent(), returnPos);
  }
  frame();
  expectNear(dragPoint->position(), returnPos->position(), 1e-5f);
  EXPECT_EQ(dragPoint->parent(), returnPos);
  EXPECT_EQ(dph->runningSequenceCount(), 0u);
}

TEST_F(DragPointTest, ShortAndEmptyPaths) {
  // One point: parked within the call.
  dph->TraceBackPointsVectors = {{5, 5, 0}};
  dragPoint->setPosition({1, 1, 0});
  dph->TraceBackPath();
  expectNear(dragPoint->position(), returnPos->position(), 1e-5f);
  EXPECT_EQ(dragPoint->parent(), returnPos);

  // No points: the retraction ends at once and nothing moves.
  dragPoint->setParent(root, true);
  dragPoint->setPosition({1, 1, 0});
  dph->TraceBackPointsVectors.clear();
  dph->TraceBackPath();
  frames(3);
  expectNear(dragPoint->position(), {1, 1, 0});
  EXPECT_EQ(dragPoint->parent(), root);
}

TEST_F(DragPointTest, ARopeOfOneElementParksInTheReleaseFrame) {
  cursor->ChangeLength(0.01f);
  ASSERT_EQ(rope->elementCount(), 1);
  dragPoint->setPosition({1, 1, 0});
  dph->TracePathBackToHand();
  expectNear(dragPoint->position(), returnPos->position(), 1e-5f);
  EXPECT_EQ(dragPoint->parent(), returnPos);
}

TEST_F(DragPointTest, ZeroRetractSpeedWaitsForeverUnlessAlreadyClose) {
  dph->retractSpeed = 0;
  dragPoint->setPosition({5, 0, 0});
  dph->TraceBackPointsVectors = {{0, 0, 0}, {10, 0, 0}};
  dph->TraceBackPath();
  frames(30);
  expectNear(dragPoint->position(), {5, 0, 0});
  EXPECT_EQ(dph->runningSequenceCount(), 1u);
  dph->stopAllSequences();

  dragPoint->setPosition({9.5f, 0, 0});
  dph->TraceBackPath();
  frame();
  EXPECT_EQ(dragPoint->parent(), returnPos);
}

// A quick re-press: sky for 0.5 s, release, and 0.3 s later a press held elsewhere. The new touch
// takes the tip over (a retraction still pulling would hold it between finger and path for good),
// and the last release parks it at the hand.
TEST_F(DragPointTest, ANewTouchEndsTheRetractionSoTheTipReachesTheFingerAndParksAfter) {
  dph->retractSpeed = 2;  // slow: still running when the finger comes back
  dph->launchSpeed = 30;
  press({2.5f, 3, 0});
  frames(25);
  lift({2.5f, 3, 0});
  frames(15);
  ASSERT_EQ(dph->runningSequenceCount(), 1u);
  Vector3 finger{1, 4, 0};
  press(finger);
  frame();
  EXPECT_EQ(dph->runningSequenceCount(), 0u);
  frames(40);
  expectNear(dragPoint->position(), mouse(), 1e-3f);
  lift(finger);
  int guard = 0;
  do frame();
  while (dph->runningSequenceCount() > 0 && guard++ < 600);
  EXPECT_EQ(dragPoint->parent(), returnPos);
  expectNear(dragPoint->position(), returnPos->position(), 1e-5f);
}

TEST_F(DragPointTest, ANewRetractionReplacesTheRunningOne) {
  dph->retractSpeed = 1;
  for (int i = 0; i < 2; ++i) {
    dph->TracePathBackToHand();
    frame();
  }
  EXPECT_EQ(dph->runningSequenceCount(), 1u);
}

}  // namespace
}  // namespace ra::test
