// Blueprint generation: where particles go, their spacing and radii, bad input, awaiting.
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "platform/core/Log.h"

namespace ra::test {
namespace {

// At thickness 0.1 the longest allowed element is 0.5 x 0.1 = 0.05, so the path of 5 needs about
// 100 elements, and one more particle than that.
TEST(RopeBlueprint, GenerationPlacesParticlesFromStartToEndAtResolutionTimesThickness) {
  struct Case {
    Vector3 a, b;
    float thickness;
  } cases[] = {{{0, 0, 0}, {5, 0, 0}, 0.1f}, {{1, 2, 0}, {1, -3, 0}, 0.2f}, {{0, 0, 0}, {0.03f, 0, 0}, 0.1f}};
  for (const Case& c : cases) {
    auto bp = straightBlueprint(c.a, c.b, c.thickness);
    ASSERT_TRUE(bp->generated()) << bp->error();
    const auto& p = bp->particles();
    ASSERT_GE(p.positions.size(), 2u);
    EXPECT_EQ(p.positions.front(), c.a);
    EXPECT_EQ(p.positions.back(), c.b);
    float length = bp->pathLength();
    EXPECT_NEAR(bp->restLength(), length, 1e-4f);
    // Equal elements no longer than resolution x thickness, and not much shorter.
    EXPECT_LE(p.spacing, 0.5f * c.thickness * 1.0001f);
    // A path shorter than the limit becomes a single element as long as the path itself, so the
    // lower bound can't apply to it. The 0.03 case is there for this.
    if (length > 0.5f * c.thickness) {
      EXPECT_GT(p.spacing, 0.5f * c.thickness * 0.9f);
    }
    // Along a long path the tiny end hooks do not matter and chords match the arc.
    for (size_t i = 1; length > 1 && i < p.positions.size(); ++i)
      EXPECT_NEAR((p.positions[i] - p.positions[i - 1]).length(), p.spacing, 2e-3f) << i;
    for (float r : p.radii) EXPECT_FLOAT_EQ(r, c.thickness);
  }
}

TEST(RopeBlueprint, CurvedPathRestLengthFollowsTheCurveAndPointPropertiesBlend) {
  RopeBlueprint bp;
  bp.thickness = 0.1f;
  RopeControlPoint a = controlPoint("a", {0, 0, 0}, {});
  a.outTangent = {0, 2, 0};
  a.mass = 0.2f;
  a.thickness = 1;
  RopeControlPoint b = controlPoint("b", {4, 0, 0}, {});
  // Both tangents are offsets from their own point, so the handles sit at y = 2 and the curve
  // arches upwards.
  b.inTangent = {0, 2, 0};
  b.mass = 0.4f;
  b.thickness = 2;
  b.filter = 0x00010002u;
  bp.addControlPoint(a);
  bp.addControlPoint(b);
  bp.generate();
  ASSERT_TRUE(bp.generated());
  EXPECT_GT(bp.restLength(), 4.5f);  // the arch is longer than the chord
  EXPECT_NEAR(bp.restLength(), bp.pathLength(), 1e-4f);
  const auto& p = bp.particles();
  EXPECT_NEAR(p.masses.front(), 0.2f, 1e-5f);
  EXPECT_NEAR(p.masses.back(), 0.4f, 1e-5f);
  // A point's thickness scales the blueprint's: 0.1 x 2 = 0.2.
  EXPECT_NEAR(p.radii.back(), 0.2f, 1e-5f);
  EXPECT_EQ(p.filters.front(), kRopeFilterDefault);
  EXPECT_EQ(p.filters.back(), 0x00010002u);
  // Halfway along, each handle weighs 3/8, so y = 2 x 3/8 + 2 x 3/8 = 1.5. The margin allows for
  // the top falling between two particles.
  float peak = 0;
  for (Vector3 q : p.positions) peak = std::max(peak, q.y);
  EXPECT_NEAR(peak, 1.5f, 0.05f);  // a cubic with both handles 2 up peaks at 3/4 of them
}

TEST(RopeBlueprint, BadInputIsRefusedByNameAndKeepsThePreviousParticles) {
  auto bp = straightBlueprint({0, 0, 0}, {1, 0, 0});
  size_t before = bp->particles().positions.size();
  int generation = bp->generation();
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each spoils just the
    // blueprint it is given.
    void (*spoil)(RopeBlueprint&);
    const char* message;
  } cases[] = {
      {"one point", [](RopeBlueprint& b) { b.setControlPoints({b.controlPoints()[0]}); }, "at least two"},
      {"zero resolution", [](RopeBlueprint& b) { b.resolution = 0; }, "resolution"},
      {"NaN thickness", [](RopeBlueprint& b) { b.thickness = std::nanf(""); }, "thickness"},
      {"no length",
       [](RopeBlueprint& b) {
         b.setControlPoints({controlPoint("x", {}, {}), controlPoint("y", {}, {})});
       },
       "no length"},
      {"zero mass",
       [](RopeBlueprint& b) {
         auto pts = b.controlPoints();
         // The second point is the one called "Hook end", and the error has to quote that name so
         // the bad point can be found.
         pts[1].mass = 0;
         b.setControlPoints(pts);
       },
       "\"Hook end\""},
  };
  // Each case starts from a fresh copy that has generated once, so there is a good result for the
  // refused call to keep.
  for (const Case& c : cases) {
    RopeBlueprint copy;
    copy.resolution = bp->resolution;
    copy.thickness = bp->thickness;
    copy.setControlPoints(bp->controlPoints());
    copy.generate();
    int g = copy.generation();
    c.spoil(copy);
    LogCapture log;
    OperationPtr op = copy.generate();
    // A refused generation still hands back a finished operation; otherwise a sequence awaiting it
    // would never go on.
    EXPECT_TRUE(op->done()) << c.what;
    EXPECT_EQ(copy.generation(), g) << c.what;
    EXPECT_NE(copy.error().find(c.message), std::string::npos) << c.what << ": " << copy.error();
    EXPECT_TRUE(log.contains("not generated")) << c.what;
  }
  // Spoiling the copies must not reach back into the blueprint their points came from.
  EXPECT_EQ(bp->particles().positions.size(), before);
  EXPECT_EQ(bp->generation(), generation);
}

TEST(RopeBlueprint, FlushRaisesOneChangeEventForPendingEditsOnly) {
  RopeBlueprint bp;
  int raised = 0;
  bp.pathChanged.add([&] { ++raised; });
  bp.flushEvents();
  EXPECT_EQ(raised, 0);
  bp.clearPath();
  bp.addControlPoint(controlPoint("a", {}, {}));
  bp.insertControlPoint(0, controlPoint("b", {1, 0, 0}, {}));
  bp.flushEvents();
  // The first flush folds the three edits into one event and clears the pending mark, so this
  // second one raises nothing.
  bp.flushEvents();
  EXPECT_EQ(raised, 1);
  // Inserting at index 0 puts the new point in front and moves "a" to index 1.
  EXPECT_EQ(bp.controlPoints()[0].name, "b");
}

class Waiter : public Component {
 public:
  // Held by the component, so the blueprint outlives any suspension of the sequence that uses it.
  std::shared_ptr<RopeBlueprint> bp = std::make_shared<RopeBlueprint>();
  bool finished = false;
  Sequence build() {
    bp->addControlPoint(controlPoint("a", {}, {1, 0, 0}));
    bp->addControlPoint(controlPoint("b", {2, 0, 0}, {-1, 0, 0}));
    // The flag is set after the await, so it turns true just when the sequence has been resumed
    // with particles in place.
    co_await bp->generate();
    finished = bp->generated();
  }
};

TEST(RopeBlueprint, ASequenceAwaitsGeneration) {
  Engine engine;
  Waiter& w = engine.createNode("W").addComponent<Waiter>();
  w.startSequence(w.build());
  // One frame is enough: generation has finished by the time generate() returns, so the await has
  // nothing left to wait for.
  engine.frame(0.02f);
  EXPECT_TRUE(w.finished);
}

TEST_F(RopeTest, AssigningTheSameBlueprintLeavesTheRopeUnchanged) {
  auto bp = straightBlueprint({0, 0, 0}, {2, 0, 0});
  rope.setBlueprint(bp);
  step(10);
  Vector3 sagged = rope.particlePosition(5);
  // Edited without generating again, so the particles still carry the old thickness.
  bp->thickness = 0.5f;
  rope.setBlueprint(bp);
  // Loading the blueprint afresh would put particle 5 back on the straight line and lose the sag.
  EXPECT_EQ(rope.particlePosition(5), sagged);
  EXPECT_FLOAT_EQ(rope.particles().radius[5], 0.1f);  // radii come from generation only
}

}  // namespace
}  // namespace ra::test
