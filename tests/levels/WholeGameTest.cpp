// A whole game the way a player meets it: one session from the start-up scene, the bot pressing
// through every level of the build list in order, from a fresh store. Prints the bot's time per
// level, so a level that only the bot can clear (or none) shows up as a figure far from the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"
#include "platform/store/StoreSystem.h"
#include "../support/ShippedData.h"

namespace ra {
namespace {

constexpr double kClearLimit = 60;  // seconds of game time one level may take

TEST(WholeGame, TheBotPlaysFromStartUpThroughEveryLevelAndTheLoopRestartsAtTwo) {
  const int last = test::shippedLastLevelIndex();
  ASSERT_GE(last, 2);
  ASSERT_GT(int(test::shippedBuildList().size()), last);
  const auto folder = std::filesystem::temp_directory_path() / "ropearm-whole-game";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  RunOptions o;
  o.scene = 0;
  o.autoplay = true;
  o.seconds = kClearLimit * (last + 1);
  o.seed = 3;
  o.savePath = folder.string();
  o.quiet = true;
  auto session = std::make_unique<GameSession>(o);
  ASSERT_TRUE(session->start());
  Engine& engine = session->engine();
  SceneManager& scenes = engine.subsystem<SceneManager>();
  AutoplayBot& bot = *session->bot();

  // Every level in build order, each within its limit; the run stops at the first one that stalls.
  std::vector<int> order{scenes.activeSceneIndex()};
  double levelStart = engine.time().unscaledTime;
  while (!bot.hasCleared(last) && !session->finished()) {
    session->frame();
    const int active = scenes.activeSceneIndex();
    if (order.back() != active) {
      order.push_back(active);
      levelStart = engine.time().unscaledTime;
    }
    if (active >= 1 && !bot.hasCleared(active) && engine.time().unscaledTime - levelStart > kClearLimit) break;
  }
  std::printf("bot time per level (seed %llu):\n", static_cast<unsigned long long>(o.seed));
  for (int i = 1; i <= last; ++i) {
    auto t = bot.clearTime(i);
    if (t)
      std::printf("  level %2d %-22s %5.1f s\n", i, scenes.scenePath(i).c_str(), *t);
    else
      std::printf("  level %2d %-22s NOT CLEARED\n", i, scenes.scenePath(i).c_str());
    EXPECT_TRUE(t) << "level " << i << " (" << scenes.scenePath(i) << ") not cleared within " << kClearLimit
                   << " s; the bot let go of " << bot.retries() << " catches so far";
    if (t) {
      EXPECT_LE(*t, kClearLimit) << "level " << i;
    }
  }
  std::vector<int> expected;
  for (int i = 0; i <= last; ++i) expected.push_back(i);
  ASSERT_GE(order.size(), expected.size());
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + long(expected.size())), expected);

  // The completed panel of the last level leads back to index 2 and marks the game completed.
  const double until = engine.time().unscaledTime + 5;
  while (scenes.activeSceneIndex() != 2 && engine.time().unscaledTime < until) session->frame();
  EXPECT_EQ(scenes.activeSceneIndex(), 2);
  EXPECT_EQ(engine.subsystem<StoreSystem>().getInt("GameCompleted", 0), 1);
  EXPECT_EQ(engine.subsystem<StoreSystem>().getInt("HighestIndex", 0), last);
  session.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ra
