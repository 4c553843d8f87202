// An engine on a 1080 x 1920 screen with a main camera and a screen canvas whose centre is the
// screen centre at one pixel per canvas unit, for the toolkit's pointer-driven components.
#pragma once
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "toolkit/ControlTypes.h"

namespace ra::test {

constexpr float kFrame = 1 / 60.0f;
inline const Vector2 kCentre{540, 960};

class ToolkitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::initState(5);
    engine.subsystem<UISystem>().setScreenSize(1080, 1920);
    engine.subsystem<CameraSystem>().setScreenSize(1080, 1920);
    input().setScreenSize(1080, 1920);
  }

  Input& input() { return engine.subsystem<InputSystem>().input(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }

  /// A main camera at `at` turned by `euler` degrees.
  Camera& camera(Vector3 at, Vector3 euler) {
    Node& n = engine.createNode("Main Camera");
    n.tag = Camera::kMainTag;
    n.setPosition(at);
    n.setEulerAngles(euler);
    return n.addComponent<Camera>();
  }
  Canvas& canvas() {
    Node& n = engine.createNode("Canvas");
    return n.addComponent<Canvas>();
  }
  static UIRect& rect(Node& parent, const char* name, Vector2 at = {}) {
    UIRect& r = parent.createChild(name).addComponent<UIRect>();
    r.setAnchoredPosition(at);
    return r;
  }

  void press(Vector2 at) { input().pushPointer(PointerAction::Down, at); }
  void move(Vector2 to) { input().pushPointer(PointerAction::Move, to); }
  void release(Vector2 at) { input().pushPointer(PointerAction::Up, at); }

  Engine engine;
};

inline void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
inline void expectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace ra::test
