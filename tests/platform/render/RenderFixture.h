// A small offscreen scene for the renderer's tests: a main camera at (0, 1, -10) looking along +z
// at the origin, a portrait 180 x 320 target and a quick shadow map.
#pragma once
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/DebugLines.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace ra::test {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 180, kHeight = 320;

  void SetUp() override {
    auto r = render().openOffscreen(kWidth, kHeight);
    ASSERT_TRUE(r.ok()) << r.error().message;
    render().settings().shadowMapSize = 512;
    Node& camNode = engine.createNode("Main Camera");
    camNode.tag = Camera::kMainTag;
    camNode.setPosition({0, 1, -10});
    camera = &camNode.addComponent<Camera>();
    camera->fieldOfView = 40;
  }

  RenderSystem& render() { return engine.subsystem<RenderSystem>(); }

  MeshRenderer& addMesh(const char* name, PrimitiveMesh mesh, Vector3 position, MaterialRef material) {
    Node& n = engine.createNode(name);
    n.setPosition(position);
    auto& r = n.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.setSharedMaterial(std::move(material));
    return r;
  }

  /// Draws one frame and reads it back.
  PixelImage frame() {
    engine.frame(1.0f / 60);
    return render().readPixels();
  }

  /// Screen pixel of a world point through the main camera.
  Vector2 screenOf(Vector3 world) const {
    Vector3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }

  Color at(const PixelImage& img, Vector2 p) const { return img.pixel(int(p.x), int(p.y)); }

  Engine engine;
  Camera* camera = nullptr;
};

/// Colours within tolerance per channel (alpha ignored).
inline ::testing::AssertionResult near(Color a, Color b, float tol = 0.06f) {
  if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g << ", " << b.b << ")";
}

}  // namespace ra::test
