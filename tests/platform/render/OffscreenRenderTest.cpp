/*
 * Draws scenes of one or two meshes offscreen and compares single pixels with expected colours,
 * covering lit shading against the sky, per-renderer materials, material blending and outlines.
 * Tests place meshes with addMesh(), frame() draws once and reads the picture back, and screenOf()
 * projects a world point to the pixel to sample. Materials are unlit where a precise colour is
 * expected; the toon-lit cube is judged by hue alone.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace ra::test {
namespace {

using OffscreenRender = RenderFixture;

// Hue is what the toon ramp must keep: red stays clearly red on its lit and shaded faces.
bool isRed(Color c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

TEST_F(OffscreenRender, RedCubeAtItsProjectedPointAndSkyElsewhere) {
  addMesh("Cube", PrimitiveMesh::Cube, {0, 0, 0}, Material::make(ShaderKind::ToonLit, Color::red()));
  PixelImage img = frame();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  Color centre = at(img, screenOf({0, 0, 0}));
  EXPECT_TRUE(isRed(centre)) << centre.r << " " << centre.g << " " << centre.b;
  for (Vector2 p : {Vector2{5, 5}, Vector2{kWidth - 6.0f, kHeight - 6.0f}, Vector2{10, kHeight * 0.5f}}) {
    // The sky colour depends on height, given as a fraction of the target: y = 160 of 320 asks for
    // 0.5.
    float vy = p.y / kHeight;
    EXPECT_TRUE(near(img.pixel(int(p.x), int(p.y)), render().skyColorAt(vy))) << p.x << ", " << p.y;
  }
  EXPECT_EQ(render().glErrorCount(), 0);
  EXPECT_GE(render().stats().drawCalls, 2);
}

}  // namespace
}  // namespace ra::test

namespace ra::test {
namespace {

TEST_F(OffscreenRender, OwnInstanceTintedBlueLeavesTheSharedMaterialAlone) {
  auto shared = Material::make(ShaderKind::Unlit, Color::red());
  MeshRenderer& a = addMesh("A", PrimitiveMesh::Cube, {-1.2f, 1, 0}, shared);
  MeshRenderer& b = addMesh("B", PrimitiveMesh::Cube, {1.2f, 1, 0}, shared);
  a.material().setColor(Material::kBaseColor, Color::blue());
  PixelImage img = frame();
  EXPECT_TRUE(near(at(img, screenOf(a.node().position())), Color::blue()));
  EXPECT_TRUE(near(at(img, screenOf(b.node().position())), Color::red()));
  EXPECT_EQ(shared->color(), Color::red());
  // Comparing pointers shows that the second renderer still draws with the shared object itself;
  // an equal copy would fail.
  EXPECT_EQ(b.drawMaterial(), shared.get());
}

TEST_F(OffscreenRender, MaterialBlendHalfWayShowsTheMixedColour) {
  auto from = Material::make(ShaderKind::Unlit, {1, 0, 0, 1});
  auto to = Material::make(ShaderKind::Unlit, {0, 0, 1, 1});
  MeshRenderer& r = addMesh("Blended", PrimitiveMesh::Cube, {0, 1, 0}, from);
  // The instance is both the start of the blend and its destination, so lerp must cope with
  // writing to its own input. Halfway from red to blue is (0.5, 0, 0.5).
  r.material().lerp(r.material(), *to, 0.5f);
  PixelImage img = frame();
  EXPECT_TRUE(near(at(img, screenOf({0, 1, 0})), {0.5f, 0, 0.5f, 1}, 0.03f));
  EXPECT_EQ(from->color(), Color(1, 0, 0, 1));
}

TEST_F(OffscreenRender, OutlineAppearsAroundTheObjectOnlyWhenEnabled) {
  MeshRenderer& r =
      addMesh("Held", PrimitiveMesh::Sphere, {0, 1, 0}, Material::make(ShaderKind::Unlit, Color::red()));
  auto& outline = r.node().addComponent<OutlineRenderer>();
  outline.color = {1, 1, 0, 1};
  outline.width = 12;
  outline.setEnabled(false);
  // Just outside the sphere's right edge (radius 0.5) on screen.
  Vector2 centre = screenOf({0, 1, 0});
  float radiusPx = screenOf({0.5f, 1, 0}).x - centre.x;
  // The sample sits 2.5 pixels past the sphere's edge, off its own pixels but within the outline.
  // The frame drawn with the outline disabled proves that the colour comes from nothing else.
  Vector2 rim{centre.x + radiusPx + 2.5f, centre.y};
  PixelImage off = frame();
  EXPECT_FALSE(near(at(off, rim), outline.color, 0.15f));
  outline.setEnabled(true);
  PixelImage on = frame();
  EXPECT_TRUE(near(at(on, rim), outline.color, 0.15f));
  EXPECT_TRUE(near(at(on, centre), Color::red()));  // the outline never covers the object itself
  EXPECT_EQ(render().glErrorCount(), 0);
}

}  // namespace
}  // namespace ra::test
