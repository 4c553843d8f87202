#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace ra::test {
namespace {

using OffscreenRender = RenderFixture;

// Hue is what the toon ramp must keep: red stays clearly red on its lit and shaded faces.
bool isRed(Color c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

TEST_F(OffscreenRender, RedCubeAtItsProjectedPointAndSkyElsewhere) {
  addMesh("Cube", PrimitiveMesh::Cube, {0, 0, 0}, Material::make(ShaderKind::ToonLit, Color::red()));
  Image img = frame();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  Color centre = at(img, screenOf({0, 0, 0}));
  EXPECT_TRUE(isRed(centre)) << centre.r << " " << centre.g << " " << centre.b;
  for (Vector2 p : {Vector2{5, 5}, Vector2{kWidth - 6.0f, kHeight - 6.0f}, Vector2{10, kHeight * 0.5f}}) {
    float vy = p.y / kHeight;
    EXPECT_TRUE(near(img.pixel(int(p.x), int(p.y)), render().skyColorAt(vy))) << p.x << ", " << p.y;
  }
  EXPECT_EQ(render().glErrorCount(), 0);
  EXPECT_GE(render().stats().drawCalls, 2);
}

}  // namespace
}  // namespace ra::test
