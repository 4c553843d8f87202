// The game's time scale under holds: a hit-stop lasts its frames, slow motion its unscaled seconds,
// the slowest hold wins, the pause freezes the holds' clocks, and the scale always returns to what
// it was before (the slow-motion switch's value), at the latest at a scene load.
#include <gtest/gtest.h>

#include <vector>

#include "flow/GameSpeed.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"

namespace ra {
namespace {

constexpr float kFrame = 1 / 60.0f;

struct GameSpeedTest : ::testing::Test {
  Engine engine;
  GameSpeed* speed = nullptr;
  void SetUp() override { speed = &engine.createNode("GameManager").addComponent<GameSpeed>(); }
  /// The time scale of each of the next n frames.
  std::vector<float> scales(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(engine.time().timeScale);
      engine.frame(kFrame);
    }
    return out;
  }
};

TEST_F(GameSpeedTest, HitStopSlowsExactlyItsFramesThenRestoresTheScaleBefore) {
  struct Case {
    float base;
    size_t frames;
  };
  for (Case c : {Case{1, 4}, Case{0.25f, 3}, Case{1, 0}}) {
    engine.time().timeScale = c.base;
    speed->HitStop(int(c.frames), 0.05f);
    std::vector<float> expected(c.frames, 0.05f);
    expected.resize(c.frames + 2, c.base);
    EXPECT_EQ(scales(int(c.frames) + 2), expected) << c.base << " " << c.frames;
  }
}

TEST_F(GameSpeedTest, SlowMotionCountsUnscaledSecondsAndTheSlowestHoldWins) {
  speed->SlowMotion(0.5f, 0.3f);
  speed->HitStop(2, 0.05f);
  std::vector<float> s = scales(40);
  EXPECT_EQ(s[0], 0.05f);
  EXPECT_EQ(s[1], 0.05f);
  EXPECT_EQ(s[2], 0.3f);
  EXPECT_EQ(s[29], 0.3f);  // half a second of frames, however slowly game time went
  EXPECT_EQ(s[31], 1.0f);
}

TEST_F(GameSpeedTest, PauseStopsTimeAndFreezesTheHoldsUntilResumed) {
  speed->HitStop(3, 0.05f);
  engine.frame(kFrame);
  speed->SetPaused(true);
  const double gameTime = engine.time().time;
  EXPECT_EQ(scales(30), std::vector<float>(30, 0.0f));
  EXPECT_EQ(engine.time().time, gameTime);
  speed->SetPaused(false);
  EXPECT_EQ(scales(4), (std::vector<float>{0.05f, 0.05f, 1, 1}));
}

TEST_F(GameSpeedTest, ASceneLoadEndsEveryHold) {
  speed->SetPaused(true);
  speed->SlowMotion(5, 0.3f);
  engine.subsystem<SceneManager>().sceneLoaded.raise();
  EXPECT_FALSE(speed->paused());
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(GameSpeedTest, ACopyBroughtByALaterSceneLeavesTheLiveOneInCharge) {
  Node& copy = engine.createNode("GameManager");
  copy.addComponent<GameSpeed>();
  EXPECT_EQ(GameSpeed::gs.get(engine), speed);
  copy.destroy();
  engine.frame(kFrame);
  EXPECT_EQ(GameSpeed::gs.get(engine), speed);
}

}  // namespace
}  // namespace ra
