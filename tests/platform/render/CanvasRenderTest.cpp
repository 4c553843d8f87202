/*
 * Draws UI canvases offscreen and judges them by the pixels read back: text stays inside its
 * rectangle, canvases stack by sort order over the 3D scene, and a filled image covers only its
 * fraction. The fixture adds one canvas to the shared render scene, and tests hang sized elements
 * under it. After frame() has drawn, the element's screen rectangle or the middle of the target
 * tells which pixels to sample.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"

namespace ra::test {
namespace {

struct CanvasRender : RenderFixture {
  Canvas* canvas = nullptr;
  void SetUp() override {
    // The base setup opens the offscreen target and creates the camera, so no frame can be read
    // back without it.
    RenderFixture::SetUp();
    canvas = &engine.createNode("Canvas").addComponent<Canvas>();
  }
  Node& element(const char* name, Vector2 size, Vector2 anchored) {
    Node& n = canvas->node().createChild(name);
    UIRect& r = n.addComponent<UIRect>();
    r.setSizeDelta(size);
    r.setAnchoredPosition(anchored);
    return n;
  }
};

TEST_F(CanvasRender, TextDrawsInsideItsRectangleOnly) {
  Node& n = element("Label", {600, 240}, {0, 0});
  auto& text = n.addComponent<TextElement>();
  text.text = "WWWWWWWW MMMMMMMM\nWWWWWWWW";  // far larger than its rectangle at this size
  text.fontSize = 200;
  text.color = {0.1f, 0.1f, 0.1f, 1};
  PixelImage img = frame();
  UIRectArea box = n.getComponent<UIRect>()->screenRect();
  int inside = 0, strayOutside = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Color c = img.pixel(x, y);
      // The text is 0.1 in each channel. Counting pixels below 0.5 in all three as text works
      // because the background is brighter in at least one.
      bool dark = c.r < 0.5f && c.g < 0.5f && c.b < 0.5f;
      // One pixel of slack for the edge's anti-aliasing.
      const float fx = float(x), fy = float(y);
      bool in = fx >= box.min.x - 1 && fx <= box.max().x + 1 && fy >= box.min.y - 1 && fy <= box.max().y + 1;
      if (dark && in) ++inside;
      if (dark && !in) ++strayOutside;
    }
  // Without this, a frame with no text at all would pass the stray check.
  EXPECT_GT(inside, 200);
  EXPECT_EQ(strayOutside, 0);
  EXPECT_EQ(render().glErrorCount(), 0);
}

TEST_F(CanvasRender, CanvasesDrawInSortOrderOverTheScene) {
  addMesh("Cube", PrimitiveMesh::Cube, {0, 1, 0}, Material::make(ShaderKind::Unlit, Color::red()));
  Canvas& top = engine.createNode("Top").addComponent<Canvas>();
  top.sortOrder = 5;
  canvas->sortOrder = 1;
  // Both cover the middle of the screen; the higher sort order must win.
  Node& under = element("Under", {2000, 400}, {0, 0});
  under.addComponent<Image>().color = Color::green();
  Node& over = top.node().createChild("Over");
  over.addComponent<UIRect>().setSizeDelta({300, 300});
  over.addComponent<Image>().color = Color::blue();
  PixelImage img = frame();
  Vector2 mid{kWidth * 0.5f, kHeight * 0.5f};
  EXPECT_TRUE(near(at(img, mid), Color::blue()));
  // Fifty pixels to the right must already be outside the blue square, so the canvas has to scale
  // its 300 units to less than 100 pixels.
  EXPECT_TRUE(near(at(img, {mid.x + 50, mid.y}), Color::green()));
}

TEST_F(CanvasRender, FilledImageShowsOnlyItsFraction) {
  Node& n = element("Bar", {600, 300}, {0, 0});
  auto& bar = n.addComponent<Image>();
  bar.color = Color::blue();
  bar.imageType = Image::ImageType::Filled;
  bar.setFillAmount(0.25f);
  PixelImage img = frame();
  UIRectArea box = n.getComponent<UIRect>()->screenRect();
  float y = box.center().y;
  EXPECT_TRUE(near(at(img, {box.min.x + box.size.x * 0.1f, y}), Color::blue()));
  // The wider tolerance makes this negated check stricter: some channel must differ from blue by
  // more than 0.3.
  EXPECT_FALSE(near(at(img, {box.min.x + box.size.x * 0.6f, y}), Color::blue(), 0.3f));
}

}  // namespace
}  // namespace ra::test
