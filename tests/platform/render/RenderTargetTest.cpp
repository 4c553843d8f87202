#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/RenderTarget.h"
#include "support/SampleScene.h"

namespace ra::test {
namespace {

TEST(Letterbox, KeepsTheAspectCentredWithExactFits) {
  struct Case {
    int w, h;
    PixelRect want;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},     // exact
      {1080, 960, {270, 0, 540, 960}},  // wide window: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // tall window: bars top and bottom
      {0, 960, {0, 0, 0, 0}},           // minimised
  };
  for (const Case& c : cases) EXPECT_EQ(letterbox(c.w, c.h, 9, 16), c.want) << c.w << "x" << c.h;
}

// Both ways of getting a context without a display must draw; Auto picks the first that works.
TEST(RenderTargets, EachOffscreenBackendClearsAndReadsBack) {
  for (auto how : {RenderTarget::Offscreen::Sdl, RenderTarget::Offscreen::Egl}) {
    Engine engine;
    auto& render = engine.subsystem<RenderSystem>();
    auto r = render.openOffscreen(90, 160, how);
    ASSERT_TRUE(r.ok()) << r.error().message;
    engine.frame(1.0f / 60);
    PixelImage img = render.readPixels();
    ASSERT_EQ(img.width, 90);
    EXPECT_TRUE(near(img.pixel(45, 150), render.skyColorAt(150.0f / 160)));
    EXPECT_EQ(render.glErrorCount(), 0);
  }
}

TEST(RenderTargets, ScreenshotToAMissingFolderIsAnErrorNamingThePath) {
  Engine engine;
  auto& render = engine.subsystem<RenderSystem>();
  auto none = render.saveScreenshot("/tmp/x.png");
  EXPECT_FALSE(none.ok());
  ASSERT_TRUE(render.openOffscreen(32, 32).ok());
  engine.frame(1.0f / 60);
  auto r = render.saveScreenshot("/nonexistent-folder/shot.png");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().message.find("/nonexistent-folder/shot.png"), std::string::npos);
}

// A level's worth of frames with everything the renderer draws, toggled on and off along the way.
TEST(RenderTargets, NoGlErrorAcrossALevelOfFrames) {
  Engine engine;
  auto& render = engine.subsystem<RenderSystem>();
  ASSERT_TRUE(render.openOffscreen(135, 240).ok());
  SampleScene scene = buildSampleScene(engine, 10);
  addSampleEffects(engine, scene);
  addSampleHud(engine);
  auto& outline = scene.props[1]->addComponent<OutlineRenderer>();
  auto& debug = engine.subsystem<DebugLines>();
  debug.setVisible(true);
  for (int i = 0; i < 150; ++i) {
    outline.setEnabled(i % 40 < 20);
    debug.drawLine({0, 0, 0}, {float(i % 7), 2, 0}, Color::yellow());
    scene.characters[size_t(i % 10)]->setEulerAngles({0, float(i * 3), 0});
    if (i == 75) scene.characters[3]->setActive(false);
    engine.frame(1.0f / 60);
  }
  EXPECT_EQ(render.glErrorCount(), 0);
  EXPECT_LE(render.stats().drawCalls, 150);
}

}  // namespace
}  // namespace ra::test
