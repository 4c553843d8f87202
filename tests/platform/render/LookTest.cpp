#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "support/SampleScene.h"

namespace ra::test {
namespace {

// Renders the sample level at the game's window size and keeps the picture, so a person can look
// at the finished look; checks only that the frame is clean and cheap.
TEST(RenderLook, SampleLevelFrameIsCleanAndBatched) {
  Engine engine;
  auto& render = engine.subsystem<RenderSystem>();
  ASSERT_TRUE(render.openOffscreen(540, 960).ok());
  SampleScene scene = buildSampleScene(engine, 10);
  addSampleEffects(engine, scene);
  addSampleHud(engine);
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(render.glErrorCount(), 0);
  EXPECT_LE(render.stats().drawCalls, 150);
  std::string path = ::testing::TempDir() + "render_look.png";
  ASSERT_TRUE(render.saveScreenshot(path).ok());
  RecordProperty("screenshot", path);
}

}  // namespace
}  // namespace ra::test
