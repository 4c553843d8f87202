// Pull controls on a screen canvas under a camera looking straight down at the ground, so that a
// touch's ground point maps back to the touch itself: a touch at the screen centre plus d pulls by d
// canvas units from the from-knob resting at the canvas centre.
#include "platform/render/LineRenderer.h"
#include "platform/services/Device.h"
#include "toolkit/Tesk_PullControls.h"
#include "ToolkitFixture.h"

namespace ra::test {
namespace {

class PullControlsTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    camera({0, 10, 0}, {90, 0, 0});
    Node& canvasNode = canvas().node();
    Node& holder = canvasNode.createChild("Pull", false);
    pull = &holder.addComponent<Tesk_PullControls>();
    rings = &rect(canvasNode, "Rings");
    from = &rect(canvasNode, "FromKnob");
    to = &rect(canvasNode, "ToKnob");
    line = &holder.createChild("Line").addComponent<LineRenderer>();
    line->widthCurve = Curve({{0, 0.6f}, {0.5f, 0.6f}, {1, 0.6f}});
    pointer = &engine.createNode("Pointer");
    fromObj = &engine.createNode("FromObject");
    mirror = &engine.createNode("Mirrored");
    pull->RingsRect = rings;
    pull->FromKnobImgRect = from;
    pull->ToKnobImgRect = to;
    pull->PointerObject = pointer;
    pull->FromPosObject = fromObj;
    pull->MirroredObject = mirror;
  }
  void start() { pull->node().setActive(true); }
  void touch(int phase, Vector2 d) { pull->ProcessTouchInput(phase, {kCentre + d, 0}); }
  bool visible(UIRect* r) { return r->node().activeSelf(); }
  float middleWidthKey() { return line->widthCurve.keys()[1].value; }

  Tesk_PullControls* pull = nullptr;
  UIRect *rings = nullptr, *from = nullptr, *to = nullptr;
  LineRenderer* line = nullptr;
  Node *pointer = nullptr, *fromObj = nullptr, *mirror = nullptr;
};

TEST_F(PullControlsTest, StartsHiddenAndPullsFromTheKnobsRestingPlaceNotFromWhereTheTouchBegan) {
  from->setAnchoredPosition({0, 0});
  start();
  EXPECT_FALSE(visible(from) || visible(to) || visible(rings) || line->node().activeSelf());
  EXPECT_EQ(pull->FromAnchoredPos, (Vector2{0, 0}));

  touch(TouchPhase::Began, {2, 0});
  EXPECT_TRUE(visible(from) && visible(to));
  EXPECT_FALSE(visible(rings) || line->node().activeSelf());
  touch(TouchPhase::Moved, {0, -2});  // 2 units from the knob, though only 2.8 from the touch's start
  ASSERT_TRUE(pull->HasValidPull());
  EXPECT_TRUE(visible(rings) && line->node().activeSelf());
  expectNear(pull->GetCurPullDir(), {0, -1});
  expectNear(to->anchoredPosition(), {0, -2});
}

TEST_F(PullControlsTest, ShortPullsAreValidButKeepTheDirectionAndStayAtMinPull) {
  start();
  touch(TouchPhase::Began, {});
  touch(TouchPhase::Moved, {0.3f, 0});  // not beyond MinPull 0.5: nothing happens
  EXPECT_FALSE(pull->HasValidPull());
  touch(TouchPhase::Moved, {0.8f, 0});  // valid, but not longer than 1 unit: no direction yet
  ASSERT_TRUE(pull->HasValidPull());
  EXPECT_EQ(pull->GetCurPullDir(), (Vector2{0, 0}));
  expectNear(to->anchoredPosition(), from->anchoredPosition());

  touch(TouchPhase::Moved, {0, 2});
  expectNear(pull->GetCurPullDir(), {0, 1});
  // Back within MinPull the pull stays valid and the to-knob stays MinPull out along the direction.
  touch(TouchPhase::Moved, {0.1f, 0});
  EXPECT_TRUE(pull->HasValidPull());
  expectNear(pull->GetCurPullDir(), {0, 1});
  expectNear(to->anchoredPosition(), {0, 0.5f});
  // Far out the knob stops at MaxPull.
  pull->ShakeIntensity = 0;
  touch(TouchPhase::Moved, {-9, 0});
  expectNear(to->anchoredPosition(), {-3, 0});
}

TEST_F(PullControlsTest, ShakesFromMaxPullOnwardWithinShakeIntensity) {
  pull->MaxPull = 300;
  pull->ShakeIntensity = 4;
  start();
  touch(TouchPhase::Began, {});
  // The ground round trip is exact to well under 0.01 canvas units.
  struct Case {
    float dist;
    bool shakes;
  };
  for (Case c : {Case{299.9f, false}, Case{300.01f, true}, Case{450, true}}) {
    bool moved = false;
    for (int i = 0; i < 8; ++i) {
      touch(TouchPhase::Moved, {0, -c.dist});
      Vector2 base = from->anchoredPosition();
      EXPECT_LE(std::fabs(base.x), 4.0f);
      EXPECT_LE(std::fabs(base.y), 4.0f);
      if (base != Vector2{0, 0}) moved = true;
    }
    EXPECT_EQ(moved, c.shakes) << "pull of " << c.dist;
  }
}

TEST_F(PullControlsTest, LinePointsAreEvenlySpacedWithTiesToTheEvenCount) {
  start();
  struct Case {
    float len;
    int points;
  };
  // 2.5 spacings round to 2, 3.5 to 4; below half a spacing the line is one point at the from-knob.
  for (Case c : {Case{0.25f, 3}, Case{0.35f, 5}, Case{1.0f, 11}, Case{0.04f, 1}, Case{0, 1}}) {
    from->setAnchoredPosition({1, 1});
    to->setAnchoredPosition({1 + c.len, 1});
    pull->UpdateLineRendererNRings();
    ASSERT_EQ(line->positionCount(), c.points) << "length " << c.len;
    for (int i = 0; i < c.points; ++i) {
      float along = c.points == 1 ? 0 : c.len * float(i) / float(c.points - 1);
      expectNear(line->getPosition(i), {1 + along, 1, 0});
      EXPECT_TRUE(std::isfinite(line->getPosition(i).x));
    }
  }
}

TEST_F(PullControlsTest, MiddleWidthThinsAndRingsGrowWithThePull) {
  start();
  struct Case {
    float len, width, ringScale;
  };
  // t = (len - 0.5) / 2.5; the width key is clamped, the rings are not.
  for (Case c : {Case{0.5f, 0.6f, 0}, Case{1.75f, 0.35f, 0.5f}, Case{3, 0.1f, 1}, Case{5.5f, 0.1f, 2},
                 Case{0.25f, 0.6f, -0.1f}}) {
    from->setAnchoredPosition({0, 0});
    to->setAnchoredPosition({0, c.len});
    pull->UpdateLineRendererNRings();
    ASSERT_EQ(line->widthCurve.length(), 3);
    EXPECT_NEAR(middleWidthKey(), c.width, 1e-5f) << "length " << c.len;
    EXPECT_FLOAT_EQ(line->widthCurve.keys()[0].value, 0.6f);
    EXPECT_FLOAT_EQ(line->widthCurve.keys()[2].value, 0.6f);
    expectNear(rings->node().localScale(), Vector3::one() * c.ringScale, 1e-5f);
  }
}

TEST_F(PullControlsTest, TheLineShowsTheKnobsOfThePreviousUpdate) {
  start();
  touch(TouchPhase::Began, {});
  touch(TouchPhase::Moved, {0, 2});
  EXPECT_EQ(line->positionCount(), 1);  // both knobs were still at the centre
  touch(TouchPhase::Moved, {0, 2.5f});
  EXPECT_EQ(line->positionCount(), 21);  // the 2-unit pull of the move before
}

TEST_F(PullControlsTest, ReleaseHidesAtOnceWhileThePointerReturnsAndShrinksOverFrames) {
  pull->ReturnToCenter = true;
  pull->ScaleDown = true;
  start();
  fromObj->setPosition({0, 0, 0});
  press(kCentre);
  frames();
  move(kCentre + Vector2{0, -3});
  frames();
  ASSERT_TRUE(pull->HasValidPull());
  // The pointer stands on the ground under the to-knob and faces the from-object about the vertical.
  Vector3 at = pointer->position();
  EXPECT_NEAR(at.y, 0, 1e-3f);
  EXPECT_GT(Vector3::distance(at, fromObj->position()), 0.001f);
  Vector3 facing = pointer->forward();
  EXPECT_NEAR(facing.y, 0, 1e-4f);
  Vector3 toFrom = (fromObj->position() - at).normalized();
  EXPECT_NEAR(Vector3::dot(facing, toFrom), 1, 1e-3f);

  release(kCentre + Vector2{0, -3});
  frames();
  EXPECT_FALSE(pull->HasValidPull());
  EXPECT_FALSE(visible(from) || visible(to) || visible(rings) || line->node().activeSelf());
  float d1 = Vector3::distance(pointer->position(), fromObj->position());
  float s1 = pointer->localScale().x;
  EXPECT_GT(d1, 0);
  EXPECT_LT(s1, 1);
  EXPECT_GT(s1, 0);
  frames(3);
  EXPECT_LT(Vector3::distance(pointer->position(), fromObj->position()), d1);
  EXPECT_LT(pointer->localScale().x, s1);
  // A new valid pull grows it back twice as fast: f = 2 * 10 / 60 per frame.
  press(kCentre);
  frames();
  float before = pointer->localScale().x;
  move(kCentre + Vector2{0, -3});
  frames();
  EXPECT_NEAR(pointer->localScale().x, before + (1 - before) * (20.0f / 60.0f), 1e-4f);
}

TEST_F(PullControlsTest, MirroredObjectIsThePointerReflectedThroughTheFromObject) {
  pull->MirrorPosition = true;
  start();
  touch(TouchPhase::Began, {});
  touch(TouchPhase::Moved, {0, -3});
  Vector3 p = pointer->position(), f = fromObj->position();
  expectNear(mirror->position(), p + (f - p) * 2);
  pull->MirrorDistanceMultiplier = 3;
  touch(TouchPhase::Moved, {2, -3});
  p = pointer->position();
  expectNear(mirror->position(), p + (f - p) * 3);
}

TEST_F(PullControlsTest, DisablingHidesEndsThePullAndStopsReadingInput) {
  start();
  touch(TouchPhase::Began, {});
  touch(TouchPhase::Moved, {0, -2});
  ASSERT_TRUE(pull->HasValidPull());
  pull->EnablePullCtrls(false);
  EXPECT_FALSE(pull->HasValidPull());
  EXPECT_FALSE(visible(from) || visible(to) || visible(rings) || line->node().activeSelf());
  Vector3 at = pointer->position();
  press(kCentre);
  frames();
  move(kCentre + Vector2{0, 2});
  frames();
  EXPECT_FALSE(pull->HasValidPull());
  EXPECT_EQ(pointer->position(), at);
  pull->EnablePullCtrls(true);  // shows nothing by itself
  EXPECT_FALSE(visible(from));
}

using PullHorizonTest = ToolkitFixture;

TEST_F(PullHorizonTest, ATouchAboveTheHorizonChangesNothing) {
  camera({0, 2, -10}, {10, 0, 0});  // tilted slightly down: the top of the screen sees sky
  Node& c = canvas().node();
  Node& holder = c.createChild("Pull", false);
  auto& pull = holder.addComponent<Tesk_PullControls>();
  pull.FromKnobImgRect = &rect(c, "From");
  pull.ToKnobImgRect = &rect(c, "To");
  holder.setActive(true);
  pull.ProcessTouchInput(TouchPhase::Began, {540, 1900, 0});
  pull.ProcessTouchInput(TouchPhase::Moved, {540, 1900, 0});
  EXPECT_FALSE(pull.HasValidPull());
  pull.ProcessTouchInput(TouchPhase::Moved, {540, 100, 0});
  EXPECT_TRUE(pull.HasValidPull());
}

TEST_F(PullControlsTest, TouchScreensFollowTouchPhasesAndARestingFingerUpdatesNothing) {
  engine.subsystem<Device>().setPlatform(RuntimePlatform::Android);
  start();
  input().pushTouch(0, TouchPhase::Began, kCentre);
  frames();
  EXPECT_TRUE(visible(from));
  input().pushTouch(0, TouchPhase::Moved, kCentre + Vector2{0, -2});
  frames();
  ASSERT_TRUE(pull->HasValidPull());
  Vector2 knob = to->anchoredPosition();
  frames(3);  // the finger rests: stationary
  EXPECT_EQ(to->anchoredPosition(), knob);
  EXPECT_TRUE(pull->HasValidPull());
  // The mouse is not read on a touch screen.
  move(kCentre + Vector2{0, 2});
  frames();
  EXPECT_EQ(to->anchoredPosition(), knob);
  input().pushTouch(0, TouchPhase::Canceled, kCentre);
  frames();
  EXPECT_FALSE(pull->HasValidPull());
  EXPECT_FALSE(visible(from));
}

TEST_F(PullControlsTest, AHeldMouseCountsAsAMoveEveryFrame) {
  start();
  press(kCentre + Vector2{0, -2});
  frames();  // began: knobs shown, no pull yet
  EXPECT_FALSE(pull->HasValidPull());
  frames();  // held without moving: a move at the same place
  EXPECT_TRUE(pull->HasValidPull());
  release(kCentre);
  frames();
  EXPECT_FALSE(pull->HasValidPull());
}

}  // namespace
}  // namespace ra::test
