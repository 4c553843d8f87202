/*
 * Checks the conversions from viewport, screen and world positions to canvas positions, which
 * count from the canvas centre with y up. The fixture sets a 1080 by 1920 screen and a canvas of
 * the same size, so one canvas unit is one pixel. World points pass through a camera first, so
 * those tests add their own cameras.
 */
#include <gtest/gtest.h>

#include "debug/CanvasPositionExtensions.h"
#include "debug/TeskUtilities.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "support/ExpectNear.h"

namespace ra {
namespace {

struct CanvasTest : ::testing::Test {
  Engine engine;
  Canvas* canvas = nullptr;
  void SetUp() override {
    engine.subsystem<UISystem>().setScreenSize(1080, 1920);
    canvas = &engine.createNode("Canvas").addComponent<Canvas>();
  }
};

TEST_F(CanvasTest, ViewportMapsAroundTheCanvasCentre) {
  ASSERT_EQ(canvas->size(), (Vector2{1080, 1920}));
  struct Case {
    Vector3 viewport, canvas;
  };
  // Each axis is (viewport - 0.5) times the canvas size: 0.25 gives -0.25 * 1080 = -270 and 0.75
  // gives 0.25 * 1920 = 480. The viewport's z has no effect.
  for (Case c :
       {Case{{0.5f, 0.5f, 0}, {0, 0, 0}}, Case{{0.5f, 0.5f, 123}, {0, 0, 0}}, Case{{1, 1, 0}, {540, 960, 0}},
        Case{{0, 0, 0}, {-540, -960, 0}}, Case{{0.25f, 0.75f, -4}, {-270, 480, 0}}})
    expectNear(CanvasPositionExtensions::ViewportToCanvasPosition(*canvas, c.viewport), c.canvas);
}

TEST_F(CanvasTest, ScreenPixelsGoThroughTheViewport) {
  expectNear(CanvasPositionExtensions::ScreenToCanvasPosition(*canvas, Vector3{1080, 1920, 0}),
             {540, 960, 0});
  expectNear(CanvasPositionExtensions::ScreenToCanvasPosition(*canvas, Vector3{540, 960, 0}), {0, 0, 0});
}

TEST_F(CanvasTest, ScreenToARectangleGivesItsLocalPoint) {
  Node& child = canvas->node().createChild("Panel");
  UIRect& r = child.addComponent<UIRect>();
  r.setSize({200, 200});
  r.setAnchoredPosition({100, 0});
  // The pixel lies (100, 50) from the screen centre (540, 960); the panel's centre is at (100, 0),
  // which leaves (0, 50).
  Vector2 local = CanvasPositionExtensions::ScreenToCanvasPosition(r, Vector3{640, 1010, 0});
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 50, 1e-3f);
}

TEST_F(CanvasTest, WorldPositionsGoThroughTheMainCameraOrTheGivenOne) {
  Node& camNode = engine.createNode("Camera");
  camNode.tag = Camera::kMainTag;
  camNode.setPosition({0, 0, -10});
  camNode.addComponent<Camera>();
  expectNear(CanvasPositionExtensions::WorldToCanvasPosition(*canvas, {0, 0, 0}), {0, 0, 0});
  Node& sideNode = engine.createNode("Side");
  sideNode.setPosition({3, 0, -10});
  Camera& side = sideNode.addComponent<Camera>();
  // The side camera looks straight at x 3, so the point lands in the centre; the main camera at x
  // 0 sees the same point to its right.
  Vector3 p = CanvasPositionExtensions::WorldToCanvasPosition(*canvas, {3, 0, 0}, &side);
  expectNear(p, {0, 0, 0});
  Vector3 q = CanvasPositionExtensions::WorldToCanvasPosition(*canvas, {3, 0, 0});
  EXPECT_GT(q.x, 0);
}

TEST_F(CanvasTest, ALetterboxedCameraPlacesWorldPointsWhereItDrawsThem) {
  engine.subsystem<UISystem>().setScreenSize(1920, 1080);
  engine.subsystem<CameraSystem>().setScreenSize(1920, 1080);
  ASSERT_EQ(canvas->size(), (Vector2{1920, 1080}));
  Node& camNode = engine.createNode("Camera");
  camNode.tag = Camera::kMainTag;
  camNode.setPosition({0, 0, -10});
  Camera& cam = camNode.addComponent<Camera>();
  cam.fitWidth = true;
  cam.maxAspect = 0.75f;  // drawn into x 555..1365 of the screen
  // The picture is 1080 * 0.75 = 810 pixels wide, so viewport x 1 is 405 from the centre, not the
  // 960 of the full screen. Depth 10 puts the points on the plane z 0, in front of the camera.
  struct Case {
    Vector3 viewport;
    Vector2 canvas;
  } cases[] = {{{0.5f, 0.5f, 10}, {0, 0}}, {{1, 0.5f, 10}, {405, 0}}, {{0, 1, 10}, {-405, 540}}};
  for (const Case& c : cases) {
    Vector3 p = CanvasPositionExtensions::WorldToCanvasPosition(*canvas, cam.viewportToWorldPoint(c.viewport));
    EXPECT_NEAR(p.x, c.canvas.x, 0.05f);
    EXPECT_NEAR(p.y, c.canvas.y, 0.05f);
  }
}

TEST_F(CanvasTest, WorldPositionOfAnElementIsItsScreenPoint) {
  Node& child = canvas->node().createChild("Coin");
  UIRect& r = child.addComponent<UIRect>();
  r.setAnchoredPosition({-40, 100});
  // The result counts from the screen's corner, not its centre: 540 - 40 = 500 and 960 + 100 =
  // 1060.
  Vector2 p = TeskUtilities::GetWorldPositionOfCanvasElement(r);
  EXPECT_NEAR(p.x, 500, 1e-3f);
  EXPECT_NEAR(p.y, 1060, 1e-3f);
}

}  // namespace
}  // namespace ra
