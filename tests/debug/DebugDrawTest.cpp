// Box corners, rotation and cast drawing through the debug lines of the current frame.
#include <gtest/gtest.h>

#include "debug/TeskDebugUtils.h"
#include "platform/core/Engine.h"
#include "platform/render/DebugLines.h"

namespace ra {
namespace {

using Box = TeskDebugUtils::Box;

// Compares by component with a small tolerance, since turned corners carry float rounding.
void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(DebugBox, CornersFollowTheHalfExtentsWithFrontAtMinusZ) {
  Box b({0, 0, 0}, {1, 2, 3});
  struct Corner {
    Vector3 at, expected;
  };
  // With half extents (1, 2, 3), left and right are x = -1 and 1, bottom and top y = -2 and 2,
  // front and back z = -3 and 3.
  for (Corner c : {Corner{b.frontTopLeft(), {-1, 2, -3}}, Corner{b.frontTopRight(), {1, 2, -3}},
                   Corner{b.frontBottomLeft(), {-1, -2, -3}}, Corner{b.frontBottomRight(), {1, -2, -3}},
                   Corner{b.backTopLeft(), {-1, 2, 3}}, Corner{b.backTopRight(), {1, 2, 3}},
                   Corner{b.backBottomLeft(), {-1, -2, 3}}, Corner{b.backBottomRight(), {1, -2, 3}}})
    expectNear(c.at, c.expected);
  // The local corners are relative to the centre; they equal the world corners here only because
  // the centre is the origin.
  expectNear(b.localBackTopLeft(), {-1, 2, 3});
  // Moving the centre moves every corner, derived ones included.
  b.origin = {10, 0, 0};
  expectNear(b.backBottomRight(), {11, -2, 3});
}

TEST(DebugBox, RotationTurnsTheCornersAboutTheCentre) {
  // A quarter turn about y takes +z to +x. The front centre, (0, 0, -2) from the middle, thus
  // becomes (-2, 0, 0) and lands at (5 - 2, 1, 0); the back centre ends up opposite, at x = 7.
  Box b({5, 1, 0}, {1, 1, 2}, Quaternion::euler(0, 90, 0));
  EXPECT_EQ(b.origin, (Vector3{5, 1, 0}));
  // The front face (the -z face before turning) now faces -x.
  Vector3 frontCentre = (b.frontTopLeft() + b.frontTopRight() + b.frontBottomLeft() + b.frontBottomRight()) / 4;
  expectNear(frontCentre, {3, 1, 0});
  Vector3 backCentre = (b.backTopLeft() + b.backTopRight() + b.backBottomLeft() + b.backBottomRight()) / 4;
  expectNear(backCentre, {7, 1, 0});
  // The point is (1, 0, 0) from the pivot; turned by 90 degrees about z that is (0, 1, 0), and
  // adding the pivot back gives (1, 1, 0).
  expectNear(TeskDebugUtils::RotatePointAroundPivot({2, 0, 0}, {1, 0, 0}, Quaternion::euler(0, 0, 90)), {1, 1, 0});
}

TEST(DebugBox, CastCentreIgnoresTheDirectionsLength) {
  struct Case {
    Vector3 origin, direction;
    float distance;
    Vector3 centre;
  };
  // The direction is normalised first: (3, 0, 4) has length 5, so 10 units along it are (6, 0, 8).
  // A zero direction has no unit vector and leaves the centre at the origin of the cast.
  for (Case c : {Case{{1, 1, 1}, {0, 0, 2}, 5, {1, 1, 6}}, Case{{0, 0, 0}, {3, 0, 4}, 10, {6, 0, 8}},
                 Case{{2, 2, 2}, {0, 0, 0}, 7, {2, 2, 2}}})
    expectNear(TeskDebugUtils::CastCenterOnCollision(c.origin, c.direction, c.distance), c.centre);
}

// The draw helpers take no engine argument; their lines land in the engine this fixture owns, and
// lines() reads them there.
class DebugDrawTest : public ::testing::Test {
 protected:
  const std::vector<DebugLines::Line>& lines() { return engine.subsystem<DebugLines>().lines(); }
  Engine engine;
};

TEST_F(DebugDrawTest, ABoxIsTwelveEdgesFrontFaceFirst) {
  TeskDebugUtils::DrawBox({0, 0, 0}, {1, 1, 1}, Quaternion::identity(), Color::red());
  ASSERT_EQ(lines().size(), 12u);
  expectNear(lines()[0].start, {-1, 1, -1});
  expectNear(lines()[0].end, {1, 1, -1});
  expectNear(lines()[4].start, {-1, 1, 1});   // back face from backTopLeft
  expectNear(lines()[11].start, {-1, -1, -1});  // last: frontBottomLeft to backBottomLeft
  expectNear(lines()[11].end, {-1, -1, 1});
  for (const auto& l : lines()) {
    EXPECT_EQ(l.color, Color::red());
    EXPECT_NEAR((l.end - l.start).length(), 2, 1e-5f);
  }
  engine.frame(1 / 60.0f);
  EXPECT_TRUE(lines().empty());  // drawn for one frame
}

TEST_F(DebugDrawTest, CastOnHitDrawsTheBoxAtTheHit) {
  TeskDebugUtils::DrawBoxCastOnHit({0, 0, 0}, {1, 1, 1}, Quaternion::identity(), {0, 0, 9}, 4, Color::blue());
  ASSERT_EQ(lines().size(), 12u);
  // The centre moves 4 along z, not 4 * 9, so the front face is at 4 - 1 = 3.
  expectNear(lines()[0].start, {-1, 1, 3});
}

TEST_F(DebugDrawTest, SweptVolumeIsEightConnectorsThenBothBoxes) {
  TeskDebugUtils::DrawBoxCastBox({0, 0, 0}, {1, 2, 3}, Quaternion::identity(), {0, 0, 1}, 10, Color::green());
  ASSERT_EQ(lines().size(), 32u);
  expectNear(lines()[0].start, {-1, -2, 3});  // backBottomLeft of the start box
  expectNear(lines()[0].end, {-1, -2, 13});
  expectNear(lines()[7].start, {1, -2, -3});  // frontBottomRight
  for (int i = 0; i < 8; ++i) EXPECT_NEAR((lines()[size_t(i)].end - lines()[size_t(i)].start).length(), 10, 1e-4f);
  expectNear(lines()[8].start, {-1, 2, -3});   // the start box
  // The front face at z = -3, moved by the full 10 units, is at 7.
  expectNear(lines()[20].start, {-1, 2, 7});  // the end box
  for (const auto& l : lines()) EXPECT_EQ(l.color, Color::green());
}

TEST_F(DebugDrawTest, ZeroDistanceSweepDrawsTwoCoincidentBoxes) {
  TeskDebugUtils::DrawBoxCastBox({1, 2, 3}, {1, 1, 1}, Quaternion::euler(0, 30, 0), {1, 0, 0}, 0, Color::white());
  ASSERT_EQ(lines().size(), 32u);
  // Exact equality is fair here: a distance of zero adds nothing, so both ends come from the same
  // computation. Line i of the first box matches line i + 12 of the second.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines()[size_t(i)].start, lines()[size_t(i)].end);
  for (size_t i = 8; i < 20; ++i) {
    EXPECT_EQ(lines()[i].start, lines()[i + 12].start);
    EXPECT_EQ(lines()[i].end, lines()[i + 12].end);
  }
}

TEST_F(DebugDrawTest, HolderNodeIsMadeOnceAndAgainAfterItWasDestroyed) {
  Node& first = TeskDebugUtils::DebugTransform();
  EXPECT_EQ(first.name, "Debug Holder");
  EXPECT_EQ(&TeskDebugUtils::DebugTransform(), &first);
  // destroy() only queues the node, so the lookup must pass over a holder that still exists but is
  // about to go.
  first.destroy();
  Node& second = TeskDebugUtils::DebugTransform();  // the destroyed one is still readable this frame
  EXPECT_NE(&second, &first);
  engine.frame(1 / 60.0f);
  // The frame removed the first holder, and the second must not be lost or replaced along with it.
  EXPECT_EQ(&TeskDebugUtils::DebugTransform(), &second);
  // Unloading takes the holder away too, so a remembered one may no longer be returned. The single
  // root at the end shows that no earlier holder stayed behind.
  engine.unloadScene();
  Node& third = TeskDebugUtils::DebugTransform();
  EXPECT_EQ(third.name, "Debug Holder");
  EXPECT_EQ(engine.sceneRoots().size(), 1u);
}

// The holder belongs to the engine that draws: a second engine (tests make several) gets its own,
// and the first one draws into a holder of its own again once the second is gone.
TEST_F(DebugDrawTest, EachEngineGetsAHolderOfItsOwn) {
  TeskDebugUtils::DebugTransform();
  {
    Engine other;
    Node& theirs = TeskDebugUtils::DebugTransform();
    EXPECT_EQ(&theirs.engine(), &other);
    EXPECT_EQ(other.sceneRoots().size(), 1u);
  }
  EXPECT_EQ(&TeskDebugUtils::DebugTransform().engine(), &engine);
}

}  // namespace
}  // namespace ra
