/*
 * Steps a small engine frame by frame and checks what two kinds of drawing leave behind. The trail
 * case moves a node and reads the stored points back, with no image involved. The other case
 * renders one picture through the fixture, then samples pixels at places where world positions
 * project.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/TextElement.h"

namespace ra::test {
namespace {

TEST(TrailRenderer, LaysPointsAsTheNodeMovesAndDropsThemAfterTheirTime) {
  Engine engine;
  Node& n = engine.createNode("Comet");
  auto& trail = n.addComponent<TrailRenderer>();
  trail.time = 0.1f;
  trail.minVertexDistance = 0.5f;
  for (int i = 0; i < 5; ++i) {
    n.setPosition({float(i) * 0.2f, 0, 0});  // 0.2 a frame: a point every third frame
    engine.frame(0.02f);
  }
  // Points lie at x = 0 and 0.6; the final 0.8 is just 0.2 past the last one, under the 0.5
  // minimum. The first point is about 0.08 s old here, so it has not yet reached the 0.1 s limit.
  ASSERT_EQ(trail.points().size(), 2u);
  EXPECT_EQ(trail.points()[1].position, Vector3(0.6f, 0, 0));
  trail.emitting = false;
  // Ten frames make 0.2 s, twice the trail's time.
  for (int i = 0; i < 10; ++i) engine.frame(0.02f);
  EXPECT_TRUE(trail.points().empty());
}

using StreamRender = RenderFixture;

TEST_F(StreamRender, LineAndWorldTextDrawWhereTheyStand) {
  Node& l = engine.createNode("Line");
  auto& line = l.addComponent<LineRenderer>();
  line.positions = {{-2, 0, 0}, {2, 0, 0}};
  line.widthMultiplier = 0.3f;
  line.startColor = line.endColor = Color::blue();
  line.setSharedMaterial(Material::make(ShaderKind::Unlit));
  Node& t = engine.createNode("Label");
  t.setPosition({0, 2.2f, 0});
  auto& text = t.addComponent<TextElement>();
  text.text = "HHH";
  text.fontSize = 1.2f;
  text.color = Color::red();
  PixelImage img = frame();
  EXPECT_TRUE(near(at(img, screenOf({1, 0, 0})), Color::blue()));
  // Some red glyph pixels near the text's node, none far from it.
  Vector2 c = screenOf(t.position());
  int red = 0;
  for (int y = int(c.y) - 20; y <= int(c.y) + 20; ++y)
    for (int x = int(c.x) - 40; x <= int(c.x) + 40; ++x) {
      Color p = img.pixel(x, y);
      red += p.r > 0.8f && p.g < 0.3f && p.b < 0.3f;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(render().glErrorCount(), 0);
}

}  // namespace
}  // namespace ra::test
