#include <gtest/gtest.h>

#include <limits>

#include "RenderFixture.h"
#include "platform/core/Engine.h"
#include "platform/render/DebugLines.h"

namespace ra::test {
namespace {

TEST(DebugLines, KeptForTheirDurationAndCountedHeadless) {
  Engine engine;
  auto& d = engine.subsystem<DebugLines>();
  d.drawLine({0, 0, 0}, {1, 0, 0}, Color::red());
  d.drawLine({0, 0, 0}, {0, 1, 0}, Color::green(), 0.5f);
  EXPECT_EQ(d.lineCount(), 2);
  engine.frame(0.1f);
  EXPECT_EQ(d.lineCount(), 1);  // the one-frame line went at the end of its frame
  for (int i = 0; i < 5; ++i) engine.frame(0.1f);
  EXPECT_EQ(d.lineCount(), 0);
  EXPECT_EQ(d.totalDrawn(), 2);
  float nan = std::numeric_limits<float>::quiet_NaN();
  d.drawLine({nan, 0, 0}, {1, 1, 1});
  EXPECT_EQ(d.lineCount(), 0);
}

using DebugLinesRender = RenderFixture;

TEST_F(DebugLinesRender, DrawnOnlyWhileTheDebugViewIsOn) {
  auto& d = engine.subsystem<DebugLines>();
  Vector2 p = screenOf({0, 1, 0});
  auto crossAt = [&] {
    // A plus of lines through the test point, so a one-pixel line surely covers it.
    d.drawLine({-2, 1, 0}, {2, 1, 0}, Color::red(), 0, false);
    d.drawLine({0, -1, 0}, {0, 3, 0}, Color::red(), 0, false);
  };
  crossAt();
  PixelImage hidden = frame();
  EXPECT_TRUE(near(at(hidden, p), render().skyColorAt(p.y / kHeight)));
  d.setVisible(true);
  crossAt();
  PixelImage shown = frame();
  EXPECT_GT(at(shown, p).r, 0.9f);
  EXPECT_LT(at(shown, p).g, 0.3f);
  EXPECT_EQ(render().stats().debugLines, 2);
}

}  // namespace
}  // namespace ra::test
