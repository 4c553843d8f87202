// End to end: the shipped levels played by the autoplay bot through the input layer, from a fresh
// store, the way `ropearm run --autoplay` plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "camera/CameraFeel.h"
#include "economy/Meta_UpgradeSystem.h"
#include "enemies/EnemiesHolder.h"
#include "enemies/Shooter.h"
#include "flow/LevelUI.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/SceneManager.h"
#include "platform/data/WorldDump.h"
#include "platform/ui/TextElement.h"
#include "../support/ShippedData.h"
#include "../support/TempFolder.h"

namespace ra {
namespace {

constexpr double kClearLimit = 60;  // seconds of game time a level may take
constexpr float kHurried = 1.2f;     // seconds per shot of a hurried gunman
// From the data: a level added to the build list and to LastLevelIndex joins every table here.
const int kLastLevel = test::shippedLastLevelIndex();

/// A session of its own save folder, started at the start-up scene with the bot playing.
class BotRun {
 public:
  explicit BotRun(const std::string& name, uint64_t seed = 7, bool autoplay = true)
      : folder_("ropearm-levels-" + name) {
    RunOptions o;
    o.scene = 0;
    o.autoplay = autoplay;
    o.seconds = 1000;
    o.seed = seed;
    o.savePath = folder_.path().string();
    o.quiet = true;
    session_ = std::make_unique<GameSession>(o);
  }
  ~BotRun() {
    session_.reset();
  }

  bool start() { return bool(session_->start()); }
  Engine& engine() { return session_->engine(); }
  AutoplayBot& bot() { return *session_->bot(); }
  double time() { return engine().time().time; }
  int activeIndex() { return engine().subsystem<SceneManager>().activeSceneIndex(); }

  /// Runs frames until pred holds or `seconds` of game time have passed; returns pred's value.
  template <class Pred>
  bool runUntil(Pred pred, double seconds) {
    double until = time() + seconds;
    while (!pred() && time() < until) session_->frame();
    return pred();
  }

  /// Plays through the start-up scene into the tutorial, then jumps to `index` as a loaded save
  /// would; true once that level is active.
  bool enterLevel(int index) {
    if (!runUntil([&] { return activeIndex() == 1; }, 5)) return false;
    if (index != 1) engine().subsystem<SceneManager>().loadScene(index);
    return runUntil([&] { return activeIndex() == index; }, 1);
  }

  EnemiesHolder* roster() {
    for (Node* r : engine().sceneRoots())
      if (auto* h = r->getComponentInChildren<EnemiesHolder>()) return h;
    return nullptr;
  }

  int eventCount(const std::string& name) {
    std::ifstream in(folder_.path() / "analytics-events.jsonl");
    std::string line;
    int n = 0;
    while (std::getline(in, line))
      if (line.find("\"name\":\"" + name + "\"") != std::string::npos) ++n;
    return n;
  }

  std::string dump() { return dumpText(dumpWorld(engine())); }
  const std::filesystem::path& folder() const { return folder_.path(); }
  void frame() { session_->frame(); }

 private:
  test::TempFolder folder_;
  std::unique_ptr<GameSession> session_;
};

// The tables below cover build indices 1 to LastLevelIndex, both read from the data.
TEST(ShippedLevels, BuildListIsStartUpTutorialAndTheLevels) {
  BotRun run("list");
  ASSERT_TRUE(run.start());
  SceneManager& scenes = run.engine().subsystem<SceneManager>();
  ASSERT_GE(scenes.sceneCount(), kLastLevel + 1);
  EXPECT_EQ(scenes.scenePath(0), "scenes/startup.json");
  EXPECT_EQ(scenes.scenePath(1), "scenes/tutorial.json");
  for (int i = 2; i <= kLastLevel; ++i)
    EXPECT_EQ(scenes.scenePath(i), "scenes/level" + std::to_string(i) + ".json");
  // Only playgrounds follow the last level; they are outside the next-level loop.
  for (int i = kLastLevel + 1; i < scenes.sceneCount(); ++i)
    EXPECT_EQ(scenes.scenePath(i).rfind("scenes/playground_", 0), 0u) << scenes.scenePath(i);
  ASSERT_TRUE(run.enterLevel(1));
  ASSERT_TRUE(GameManager::GameManagerInstance.get());
  EXPECT_EQ(GameManager::GameManagerInstance->LastLevelIndex, kLastLevel);
}

class LevelPlay : public ::testing::TestWithParam<int> {};

TEST_P(LevelPlay, BotClearsTheLevelFromAFreshStoreAndMovesOn) {
  const int index = GetParam();
  BotRun run("play" + std::to_string(index));
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.enterLevel(index));
  EnemiesHolder* roster = run.roster();
  ASSERT_NE(roster, nullptr);
  const int total = roster->maxCount;
  ASSERT_GE(total, index == 1 ? 1 : 2);
  ASSERT_TRUE(roster->remainingText);
  EXPECT_EQ(roster->remainingText->text, std::to_string(total) + "/" + std::to_string(total));

  const double entered = run.time();
  // The feel every level gets from the shared templates: a knock-out's hit-stop, then the last
  // one's slow motion with the camera leaning toward the enemy, all gone in the next level.
  float slowest = 1;
  bool slowMotion = false, pushed = false;
  auto observe = [&] {
    const float scale = run.engine().time().timeScale;
    slowest = std::min(slowest, scale);
    slowMotion |= std::fabs(scale - 0.3f) < 1e-4f;
    const CameraFeel* feel = CameraFeel::active(run.engine());
    pushed |= feel && feel->offset().length() > 1;
  };
  auto watch = [&] {
    observe();
    return run.bot().hasCleared(index);
  };
  ASSERT_TRUE(run.runUntil(watch, kClearLimit))
      << "level " << index << " not cleared within " << kClearLimit << " s; retries " << run.bot().retries();
  EXPECT_LE(run.time() - entered, kClearLimit);
  EXPECT_EQ(roster->remainingText->text, "0/" + std::to_string(total));
  EXPECT_TRUE(roster->AliveEnemyBrains.empty());
  EXPECT_EQ(run.eventCount("progression01"), 1);

  EXPECT_LE(slowest, 0.1f) << "no hit-stop in level " << index;
  const int next = index == kLastLevel ? 2 : index + 1;
  EXPECT_TRUE(run.runUntil(
      [&] {
        observe();
        return run.activeIndex() == next;
      },
      5))
      << "still on " << run.activeIndex();
  EXPECT_TRUE(slowMotion) << "no slow motion after the last kill of level " << index;
  EXPECT_TRUE(pushed) << "no camera push after the last kill of level " << index;
  EXPECT_EQ(run.engine().time().timeScale, 1);
  EXPECT_EQ(run.eventCount("progression01"), 1);  // the next level has only just begun
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlay, ::testing::Range(1, kLastLevel + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

/// The levels (read from the data) that place a gunman who shoots.
std::vector<int> shooterLevels() {
  std::vector<int> out;
  const auto scenes = test::shippedBuildList();
  for (int i = 1; i <= kLastLevel && i < int(scenes.size()); ++i)
    if (test::readShippedJson(scenes[size_t(i)]).dump().find("templates/enemy_shooter.json") != std::string::npos)
      out.push_back(i);
  return out;
}

TEST(ShooterLevels, GunmenShootOnlyFromLevelSixteenOn) {
  const std::vector<int> levels = shooterLevels();
  ASSERT_FALSE(levels.empty());
  EXPECT_GE(levels.front(), 16) << "the first fifteen levels keep their gunmen harmless";
}

class ShooterLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShooterLevel, LeftAloneThePlayerIsShotAndTheLevelIsLost) {
  const int index = GetParam();
  BotRun run("idle" + std::to_string(index), 7, false);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.enterLevel(index));
  LevelUI* ui = LevelUI::ui.get(run.engine());
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(run.runUntil([&] { return ui->ScreenLevelFailed->activeInHierarchy(); }, 30))
      << "level " << index << " was not lost with no input";
  EXPECT_TRUE(ui->Button_Retry->activeInHierarchy());
  EXPECT_FALSE(ui->Button_NextLevel->activeInHierarchy());
  EXPECT_FALSE(ui->ScreenLevelCompleted->activeInHierarchy());
  EXPECT_EQ(run.eventCount("progression01"), 1);
  std::ifstream in(run.folder() / "analytics-events.jsonl");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("\"Fail\""), std::string::npos) << all;
  EXPECT_EQ(all.find("\"Complete\""), std::string::npos) << all;
  EnemiesHolder* roster = run.roster();
  ASSERT_NE(roster, nullptr);
  EXPECT_EQ(int(roster->AliveEnemyBrains.size()), roster->maxCount);
}

TEST_P(ShooterLevel, NobodyIsShotWhileTheMetaScreenHoldsTheStart) {
  const int index = GetParam();
  BotRun run("meta" + std::to_string(index), 7, false);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.enterLevel(index));
  auto systems = run.engine().findAll<Meta_UpgradeSystem>(true);
  ASSERT_FALSE(systems.empty());
  systems.front()->OpenMeta();
  LevelUI* ui = LevelUI::ui.get(run.engine());
  ASSERT_NE(ui, nullptr);
  run.runUntil([] { return false; }, 20);
  EXPECT_FALSE(ui->calledGameOver) << "level " << index << ": shot while shopping";
  for (Shooter* s : run.engine().findAll<Shooter>()) EXPECT_EQ(s->shotsFired, 0);
  systems.front()->CloseMeta();  // the level starts, and the gunmen take aim
  EXPECT_TRUE(run.runUntil([&] { return ui->ScreenLevelFailed->activeInHierarchy(); }, 30));
}

TEST_P(ShooterLevel, TheBotClearsItWhileTheGunmenFireFast) {
  // Every gunman's aim is shortened to a shot every kHurried seconds of armed standing, so shots
  // fly while the bot plays; it takes the gunmen first and may lose a try (and retry), but must
  // clear the level in the end.
  const int index = GetParam();
  BotRun run("fire" + std::to_string(index));
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.enterLevel(index));
  int shots = 0;
  auto hurry = [&] {
    for (Shooter* s : run.engine().findAll<Shooter>()) {
      if (s->fireInterval > kHurried) s->fireInterval = kHurried;
    }
  };
  const double until = run.time() + kClearLimit;
  while (!run.bot().hasCleared(index) && run.time() < until) {
    hurry();
    for (Shooter* s : run.engine().findAll<Shooter>()) shots = std::max(shots, s->shotsFired);
    run.frame();
  }
  RecordProperty("shots", shots);
  RecordProperty("losses", run.bot().losses());
  EXPECT_TRUE(run.bot().hasCleared(index))
      << "level " << index << " not cleared under fire; losses " << run.bot().losses() << ", shots " << shots;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShooterLevel, ::testing::ValuesIn(shooterLevels()),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

class LevelDeterminism : public ::testing::TestWithParam<int> {};

TEST_P(LevelDeterminism, TwoRunsWithOneSeedDumpTheSameWorld) {
  const int index = GetParam();
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    BotRun run("det" + std::to_string(index) + "-" + std::to_string(i), 11);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.enterLevel(index));
    // Far enough into the level for catches, flings and deaths to have happened.
    run.runUntil([] { return false; }, 6);
    dumps[i] = run.dump();
  }
  ASSERT_FALSE(dumps[0].empty());
  EXPECT_TRUE(dumps[0] == dumps[1]) << "the two runs of level " << index << " differ";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelDeterminism, ::testing::Range(1, kLastLevel + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

}  // namespace
}  // namespace ra
