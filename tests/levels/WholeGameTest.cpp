// A whole game the way a player meets it: one session from the start-up scene, the bot pressing
// through every level of the build list in order, from a fresh store. Prints the bot's time per
// level, so a level that only the bot can clear (or none) shows up as a figure far from the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"
#include "platform/store/StoreSystem.h"
#include "../support/ShippedData.h"
#include "../support/TempFolder.h"

namespace ra {
namespace {

constexpr double kClearLimit = 60;  // seconds of game time one level may take

TEST(WholeGame, TheBotPlaysFromStartUpThroughEveryLevelAndTheLoopRestartsAtTwo) {
  const int last = test::shippedLastLevelIndex();
  ASSERT_GE(last, 2);
  ASSERT_GT(int(test::shippedBuildList().size()), last);
  const test::TempFolder temp("ropearm-whole-game");
  const std::filesystem::path& folder = temp.path();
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
}

// Two launches on one save folder: the second goes on from the level the first stopped at, shows
// it, and pays only for what it clears there (the tutorial's coins are not paid again).
TEST(WholeGame, ARelaunchGoesOnFromTheStoredLevelWithoutPayingTheTutorialAgain) {
  const test::TempFolder temp("ropearm-relaunch");
  const std::filesystem::path& folder = temp.path();
  RunOptions o;
  o.scene = 0;
  o.autoplay = true;
  o.seconds = 4 * kClearLimit;
  o.seed = 3;
  o.savePath = folder.string();
  o.quiet = true;
  struct Launch {
    std::unique_ptr<GameSession> session;
    std::vector<int> loaded;
    StoreSystem& store() { return session->engine().subsystem<StoreSystem>(); }
    int active() { return session->engine().subsystem<SceneManager>().activeSceneIndex(); }
    /// Plays until the bot has cleared the level and the next one is loaded.
    bool clear(int level) {
      while (!(session->bot()->hasCleared(level) && active() == level + 1) && !session->finished())
        session->frame();
      return active() == level + 1;
    }
  };
  auto launch = [&] {
    Launch l{std::make_unique<GameSession>(o), {}};
    l.session->engine().subsystem<SceneManager>().addLoadedListener(
        [&loaded = l.loaded](int index) { loaded.push_back(index); });
    EXPECT_TRUE(l.session->start());
    return l;
  };

  int coins = 0;
  {
    Launch first = launch();
    ASSERT_TRUE(first.clear(1));
    coins = first.store().getInt("Coins");
    EXPECT_GT(coins, 0) << "the tutorial pays";
    EXPECT_EQ(first.loaded, (std::vector<int>{0, 1, 2}));
  }
  Launch second = launch();
  for (int i = 0; i < 3; ++i) second.session->frame();
  EXPECT_EQ(second.loaded, (std::vector<int>{0, 2}));
  EXPECT_EQ(second.store().getInt("CurrentIndex"), 2);
  EXPECT_EQ(second.store().getInt("Coins"), coins);
  ASSERT_TRUE(second.clear(2));
  EXPECT_GT(second.store().getInt("Coins"), coins) << "level 2 pays once it is cleared";
  EXPECT_EQ(second.loaded, (std::vector<int>{0, 2, 3}));
  second.session.reset();
}

}  // namespace
}  // namespace ra
