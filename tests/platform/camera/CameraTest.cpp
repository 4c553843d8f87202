/*
 * Checks the camera's conversions between world, screen and viewport points, its rays and matrix,
 * the choice of the main camera, and how the picture fits differently shaped screens. The
 * fixture's camera sits ten units before the plane z = 0 and looks along +z, so a depth of 10
 * lands on that plane and expected values can be worked out by hand. Tests change the camera or
 * the screen size and then convert again, with no frame run in between, so the new settings must
 * apply at once.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "support/ExpectNear.h"

namespace ra {
namespace {

// GoogleTest builds a new fixture for each test, so changes to the camera or screen do not carry
// over. The 1080x1920 screen gives the 9:16 shape that the expected values below rely on.
struct CameraFixture : ::testing::Test {
  Engine engine;
  Camera* cam = nullptr;
  void SetUp() override {
    engine.subsystem<CameraSystem>().setScreenSize(1080, 1920);
    Node& n = engine.createNode("Main Camera");
    n.tag = Camera::kMainTag;
    n.setPosition({0, 0, -10});
    cam = &n.addComponent<Camera>();
  }
};

TEST_F(CameraFixture, ScreenCentreAtCameraDepthIsTheWorldOrigin) {
  // The pointer's world point: depth = -z of the camera puts it on the plane z = 0.
  expectNear(cam->screenToWorldPoint({540, 960, 10}), {0, 0, 0});
  expectNear(cam->worldToScreenPoint({0, 0, 0}), {540, 960, 10});
}

TEST_F(CameraFixture, HandComputedPointsForCameraLookingAlongZ) {
  // At depth 10 with a 60 degree vertical view the half height is 10 tan 30 = 5.7735; the half
  // width is that times 1080/1920.
  const float halfH = 10 * std::tan(30 * kDeg2Rad), halfW = halfH * 1080.0f / 1920.0f;
  // Screen y grows upwards from the bottom edge, and screen z is the depth from the camera. In the
  // last case y = 1440 is half way from centre to top; at depth 20 the half height is 2 * halfH,
  // so the point lies at halfH, with z = -10 + 20 = 10.
  struct Case {
    Vector3 screen, world;
  } cases[] = {
      {{1080, 1920, 10}, {halfW, halfH, 0}},
      {{0, 0, 10}, {-halfW, -halfH, 0}},
      {{810, 960, 10}, {halfW / 2, 0, 0}},
      {{540, 1440, 20}, {0, halfH, 10}},  // twice as deep: twice the extent
  };
  for (const Case& c : cases) {
    expectNear(cam->screenToWorldPoint(c.screen), c.world);
    // The tolerance is wider here because these results are pixels, up to 1920, where the same
    // relative rounding gives a larger absolute error.
    expectNear(cam->worldToScreenPoint(c.world), c.screen, 0.05f);
  }
}

TEST_F(CameraFixture, WorldScreenWorldRoundTripsForATurnedCamera) {
  cam->node().setPosition({3, 2, -7});
  cam->node().setEulerAngles({10, -25, 5});
  // An off-centre, partial viewport makes the round trip fail if only one direction applies the
  // rect's offset or size.
  cam->rect = {0.1f, 0.2f, 0.5f, 0.6f};
  for (Vector3 w : {Vector3{0, 0, 0}, Vector3{1.5f, -2, 4}, Vector3{-3, 5, 2}}) {
    Vector3 s = cam->worldToScreenPoint(w);
    EXPECT_GT(s.z, 0);
    expectNear(cam->screenToWorldPoint(s), w);
    Vector3 v = cam->worldToViewportPoint(w);
    expectNear(cam->viewportToWorldPoint(v), w);
  }
}

TEST_F(CameraFixture, RayThroughPointerMeetsThePlaneAtTheConvertedPoint) {
  Vector2 pointer{200, 1500};
  Ray r = cam->screenPointToRay(pointer);
  float enter = 0;
  // The camera is not turned, so depth 10 is the plane z = 0 and both routes must reach the same
  // point. The ray starts on the near plane, not at the camera's position.
  ASSERT_TRUE(Plane(Vector3{0, 0, -1}, Vector3{0, 0, 0}).raycast(r, enter));
  expectNear(r.getPoint(enter), cam->screenToWorldPoint({pointer.x, pointer.y, 10}));
  EXPECT_NEAR(r.origin.z, -10 + cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraFixture, ProjectionMatrixAgreesWithTheConversions) {
  cam->node().setEulerAngles({0, 20, 0});
  Vector3 w{1, 2, 3};
  Vector3 ndc = cam->viewProjectionMatrix().multiplyPoint(w);
  Vector3 v = cam->worldToViewportPoint(w);
  // The matrix gives -1..1 across the view and the viewport 0..1, hence the halving and shift.
  EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
  EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
  // Depth maps to -1 at the near plane and +1 at the far plane.
  Vector3 nearPoint = cam->viewportToWorldPoint({0.5f, 0.5f, cam->nearClipPlane});
  Vector3 farPoint = cam->viewportToWorldPoint({0.5f, 0.5f, cam->farClipPlane});
  EXPECT_NEAR(cam->viewProjectionMatrix().multiplyPoint(nearPoint).z, -1, 1e-3f);
  EXPECT_NEAR(cam->viewProjectionMatrix().multiplyPoint(farPoint).z, 1, 1e-3f);
}

// A camera counts as main through its node's tag or its own markedMain flag, and is passed over
// while it is disabled or its node is inactive. With none left the result is null.
TEST_F(CameraFixture, MainIsTheFirstEnabledCameraMarkedMain) {
  EXPECT_EQ(Camera::main(engine), cam);
  Node& other = engine.createNode("Other");
  Camera& plain = other.addComponent<Camera>();
  Node& second = engine.createNode("Second");
  second.tag = Camera::kMainTag;
  Camera& backup = second.addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), cam);
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(engine), &backup);
  second.setActive(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
  plain.markedMain = true;
  EXPECT_EQ(Camera::main(engine), &plain);
  other.destroy();
  // Destruction waits for the end of the frame, so one must run before the camera is gone.
  engine.frame(1 / 60.0f);
  EXPECT_EQ(Camera::main(engine), nullptr);
}

// A 0x0 screen has no aspect ratio (0 / 0), yet neither direction may give infinity or NaN.
TEST(CameraSystemTest, ZeroScreenSizeStaysFinite) {
  Engine engine;
  engine.subsystem<CameraSystem>().setScreenSize(0, 0);
  Node& n = engine.createNode("Cam");
  Camera& c = n.addComponent<Camera>();
  Vector3 s = c.worldToScreenPoint({1, 1, 5});
  EXPECT_TRUE(s.isFinite());
  EXPECT_TRUE(c.screenToWorldPoint({3, 4, 5}).isFinite());
}

// A width-fitting camera that supports 9:21 to 3:4 (the level camera): the world width it shows
// stays put while the height follows the screen, and screens outside the range are letterboxed.
TEST_F(CameraFixture, FittingTheWidthKeepsTheWidthAndLetterboxesOutsideTheRange) {
  cam->fieldOfView = 50;
  cam->fitWidth = true;
  cam->minAspect = 9.0f / 21;
  cam->maxAspect = 0.75f;
  // The width kept is the one a 50 degree vertical view shows at 9:16, whatever the real screen.
  const float halfW = 10 * std::tan(25 * kDeg2Rad) * 9 / 16;  // at depth 10
  struct Case {
    int w, h;
    // Bars split the leftover evenly: 1920x1080 at 3:4 draws 1080 * 0.75 = 810 wide, leaving (1920
    // - 810) / 2 = 555 each side.
    ScreenRect drawn;  // the camera's pixel rect
  } cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},
      {1080, 2400, {0, 0, 1080, 2400}},
      {1536, 2048, {0, 0, 1536, 2048}},
      {1080, 2520, {0, 0, 1080, 2520}},    // 9:21, the narrowest supported
      {1920, 1080, {555, 0, 810, 1080}},  // landscape: a 3:4 picture between bars
      {1080, 3000, {0, 240, 1080, 2520}},  // narrower than 9:21: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine.subsystem<CameraSystem>().setScreenSize(c.w, c.h);
    ScreenRect r = cam->pixelRect();
    EXPECT_NEAR(r.x, c.drawn.x, 0.01f);
    EXPECT_NEAR(r.y, c.drawn.y, 0.01f);
    EXPECT_NEAR(r.width, c.drawn.width, 0.01f);
    EXPECT_NEAR(r.height, c.drawn.height, 0.01f);
    // The height follows the drawn rect, not the whole screen, so bars add nothing to the view.
    const float halfH = halfW * c.drawn.height / c.drawn.width;
    // The drawn rect's corners and centre, in pixels, against the world at depth 10.
    expectNear(cam->screenToWorldPoint({r.x + r.width, r.y + r.height, 10}), {halfW, halfH, 0});
    expectNear(cam->screenToWorldPoint({r.x, r.y, 10}), {-halfW, -halfH, 0});
    expectNear(cam->worldToScreenPoint({0, 0, 0}), {r.x + r.width / 2, r.y + r.height / 2, 10}, 0.05f);
  }
}

TEST_F(CameraFixture, TheSupportedViewIsWhatEveryShapeInTheRangeShows) {
  const float t = std::tan(30 * kDeg2Rad);
  struct Case {
    const char* what;
    bool fitWidth;
    float minAspect, maxAspect;
    // Half extents at depth 1. With the width kept, 3:4 shows the least height: t * 9/16 / 0.75 =
    // 0.75t. A limit of 0 means open, and the current screen's shape takes its place.
    Vector2 half;
  } cases[] = {
      {"width kept: the widest shape is the shortest", true, 9.0f / 21, 0.75f, {t * 9 / 16, t * 9 / 16 / 0.75f}},
      {"height kept: the narrowest shape is the thinnest", false, 9.0f / 21, 0.75f, {t * 9 / 21, t}},
      {"an open range takes this screen (9:16)", false, 0, 0, {t * 9 / 16, t}},
      {"open above: this screen is the widest", true, 9.0f / 21, 0, {t * 9 / 16, t}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam->fitWidth = c.fitWidth;
    cam->minAspect = c.minAspect;
    cam->maxAspect = c.maxAspect;
    Vector2 h = cam->supportedHalfExtentAtUnitDepth();
    EXPECT_NEAR(h.x, c.half.x, 1e-5f);
    EXPECT_NEAR(h.y, c.half.y, 1e-5f);
  }
}

}  // namespace
}  // namespace ra
