/*
 * Checks how rectangles under a canvas are placed for a given screen size, and how points convert
 * between screen, viewport and canvas. The fixture gives each test its own engine and canvas; a
 * test then adds rectangles, changes the screen size or moves nodes, and reads the resulting
 * layout back. Two units are in play: screenRect() and node positions under the root are in pixels
 * from the bottom left of the screen, while size() and anchoredPosition() are in canvas units,
 * which the canvas's scaleFactor() turns into pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasConversions.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace ra {
namespace {

void expectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// The engine must stay the first member, since ui and canvasNode are references obtained from it
// during construction.
struct UIFixture : ::testing::Test {
  Engine engine;
  UISystem& ui = engine.subsystem<UISystem>();
  Node& canvasNode = engine.createNode("Canvas");
  Canvas* canvas = nullptr;

  void SetUp() override {
    // At this size the scale is 1, so pixels and canvas units agree until a test changes the
    // screen.
    ui.setScreenSize(1080, 1920);
    canvas = &canvasNode.addComponent<Canvas>();
  }
  // Anchors are fractions of the parent's rectangle, sizeDelta is added to the span between them,
  // and anchored is the pivot's offset from the anchor point.
  UIRect& rect(Node& parent, const char* name, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 sizeDelta,
               Vector2 anchored) {
    UIRect& r = parent.createChild(name).addComponent<UIRect>();
    r.setAnchorMin(aMin);
    r.setAnchorMax(aMax);
    r.setPivot(pivot);
    r.setSizeDelta(sizeDelta);
    r.setAnchoredPosition(anchored);
    return r;
  }
};

TEST_F(UIFixture, CanvasFitsReferenceResolutionByMatchFactor) {
  // Match 0 takes the width ratio to 1080x1920, match 1 the height ratio, and values between blend
  // them geometrically. For 1080x1080 the ratios are 1 and 0.5625, so match 0.5 gives sqrt(0.5625)
  // = 0.75, and the canvas measures 1080 / 0.75 = 1440 each way.
  struct Case {
    int w, h;
    float match;
    float scale;
    Vector2 size;
  } cases[] = {
      {1080, 1920, 0.5f, 1, {1080, 1920}},     {540, 960, 0.5f, 0.5f, {1080, 1920}},
      {1080, 1080, 0.0f, 1, {1080, 1080}},     {1080, 1080, 1.0f, 0.5625f, {1920, 1920}},
      {1080, 1080, 0.5f, 0.75f, {1440, 1440}},
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    ui.setScreenSize(c.w, c.h);
    // The last three rows share one screen size and differ only in match, a plain field, so the
    // layout is requested explicitly.
    ui.relayout();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    expectNear(canvas->size(), c.size, 0.05f);
    expectNear(canvasNode.position().xy(), {float(c.w) * 0.5f, float(c.h) * 0.5f});
    // The canvas covers exactly the screen.
    UIRectArea s = canvas->screenRect();
    expectNear(s.min, {0, 0}, 0.05f);
    expectNear(s.size, {float(c.w), float(c.h)}, 0.05f);
  }
}

// Expanding keeps at least the reference's room both ways: a taller phone gains height, a tablet
// or a landscape screen gains width, and the match factor no longer counts.
TEST_F(UIFixture, AnExpandingCanvasIsNeverSmallerThanTheReference) {
  canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  // Were the match still used, 1080x2400 would scale by 2400 / 1920 = 1.25 instead of 1.
  canvas->matchWidthOrHeight = 1;
  // The smaller of the two ratios wins. For 1536x2048 they are 1.422 and 1.067, so the height
  // decides and the width becomes 1536 / 1.067 = 1440.
  struct Case {
    int w, h;
    float scale;
    Vector2 size;
  } cases[] = {
      {1080, 1920, 1, {1080, 1920}},          {1080, 2400, 1, {1080, 2400}},
      {1536, 2048, 2048.0f / 1920, {1440, 1920}}, {1920, 1080, 0.5625f, {3413.33f, 1920}},
      {540, 1200, 0.5f, {1080, 2400}},
  };
  for (const Case& c : cases) {
    ui.setScreenSize(c.w, c.h);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    expectNear(canvas->size(), c.size, 0.05f);
  }
}

TEST_F(UIFixture, AnchorsAndPivotFollowTheScreenSize) {
  // Only the width sets the scale now: 1 for both screens 1080 wide, 2 for the one 2160 wide.
  canvas->matchWidthOrHeight = 0;
  UIRect& corner = rect(canvasNode, "Corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20});
  UIRect& band = rect(canvasNode, "Band", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
  UIRect& inBand = rect(band.node(), "InBand", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, {5, 5});

  // The anchored positions are checked on every screen because a new layout must not alter them.
  auto check = [&](Vector2 cornerMin, Vector2 bandSize, Vector2 inBandMin) {
    UIRectArea c = corner.screenRect();
    expectNear(c.min, cornerMin);
    expectNear(corner.anchoredPosition(), {-10, -20});
    expectNear(band.size(), bandSize);
    expectNear(inBand.screenRect().min, inBandMin);
    expectNear(inBand.anchoredPosition(), {5, 5});
  };
  ui.setScreenSize(1080, 1920);
  // The corner's pivot, its top right, is at (1070, 1900); less 200x100 that gives (870, 1800).
  // The band is 1080x960 less 20 each way, and its centre (540, 480) plus 5 places the child.
  check({870, 1800}, {1060, 940}, {545, 485});
  // Another aspect: the corner stays in the corner, the band stretches, its child keeps its
  // place relative to the band's centre.
  ui.setScreenSize(1080, 1080);
  check({870, 960}, {1060, 520}, {545, 275});
  // Twice the pixels at the same aspect: everything doubles on screen.
  ui.setScreenSize(2160, 2160);
  EXPECT_NEAR(canvas->scaleFactor(), 2, 1e-5f);
  // On screen the corner starts at 2160 - 2 * (10 + 200) = 1740, while the band's size, in canvas
  // units, is unchanged.
  check({1740, 1920}, {1060, 520}, {1090, 550});
}

TEST_F(UIFixture, AnchoredPositionFollowsDirectMovesAndReparenting) {
  UIRect& r = rect(canvasNode, "R", {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {100, 200});
  // Local positions count from the canvas centre, so the left edge is at -540.
  EXPECT_NEAR(r.node().localPosition().x, -540 + 100, 1e-3f);
  r.node().setLocalPosition({0, 0, 0});
  expectNear(r.anchoredPosition(), {540, 960});
  // A pooled element moved under the canvas keeping its world pose reads its new anchored place.
  Node& loose = engine.createNode("Loose");
  UIRect& coin = loose.addComponent<UIRect>();
  loose.setPosition({540 + 30, 960 - 40, 0});
  loose.setParent(&canvasNode, true);
  // Writing back the value just read must leave the coin where it is; a stale anchored position
  // would move it away from {30, -40}.
  coin.setAnchoredPosition(coin.anchoredPosition());
  expectNear(coin.anchoredPosition(), {30, -40});
}

TEST_F(UIFixture, ValuesSetBeforeAttachmentApplyOnAttach) {
  auto r = std::make_unique<UIRect>();
  r->setSizeDelta({40, 60});
  r->setAnchoredPosition({12, 34});
  Node& n = canvasNode.createChild("Late");
  // The node takes ownership and r is left empty, so the component is reached through the returned
  // reference from here on.
  UIRect& ref = static_cast<UIRect&>(n.addComponent(std::move(r)));
  expectNear(ref.anchoredPosition(), {12, 34});
  expectNear(ref.size(), {40, 60});
}

TEST_F(UIFixture, ScreenPointToLocalPointInRectangle) {
  ui.setScreenSize(540, 960);  // half scale
  UIRect& r = rect(canvasNode, "R", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
  // Local points count from the pivot, here the centre at pixel (270, 480). At half scale 50
  // pixels are 100 units, so (320, 480) lies on the right edge.
  struct Case {
    Vector2 screen, local;
  } flat[] = {{{270, 480}, {0, 0}}, {{320, 480}, {100, 0}}, {{220, 455}, {-100, -50}}};
  for (const Case& c : flat) {
    Vector2 out;
    ASSERT_TRUE(screenPointToLocalPointInRectangle(r, c.screen, out));
    expectNear(out, c.local);
  }
  // Turned a quarter about z: screen up is the rectangle's +x.
  r.node().setLocalEulerAngles({0, 0, 90});
  Vector2 out;
  ASSERT_TRUE(screenPointToLocalPointInRectangle(r, {270, 530}, out));
  expectNear(out, {100, 0});
  // Edge-on to the screen: no point.
  r.node().setLocalEulerAngles({0, 90, 0});
  // This same screen point hit the centre while the rectangle faced the screen, so only the turn
  // can make it fail.
  EXPECT_FALSE(screenPointToLocalPointInRectangle(r, {270, 480}, out));
}

TEST_F(UIFixture, CanvasPositionConversions) {
  // The incoming z of 7 is dropped; the result lies in the canvas plane.
  Vector3 c = viewportToCanvasPosition(*canvas, {0.5f, 0.5f, 7});
  EXPECT_EQ(c, Vector3(0, 0, 0));
  c = viewportToCanvasPosition(*canvas, {1, 1, 0});
  EXPECT_NEAR(c.x, 540, 1e-3f);
  EXPECT_NEAR(c.y, 960, 1e-3f);
  c = screenToCanvasPosition(*canvas, {0, 1920, 0}, ui.screenSize());
  EXPECT_NEAR(c.x, -540, 1e-3f);
  EXPECT_NEAR(c.y, 960, 1e-3f);
  UIRect& r = rect(canvasNode, "R", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {100, -50});
  // Unlike the conversions above, this counts from the screen's corner: the centre (540, 960) plus
  // (100, -50).
  expectNear(worldPositionOfCanvasElement(r), {640, 910});
}

}  // namespace
}  // namespace ra
