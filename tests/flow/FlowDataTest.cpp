// The game's own data: the start-up scene, the build list and the game-manager template that every
// level scene includes, loaded through the data layer with every type registered.
#include "FlowFixture.h"
#include "app/Registration.h"
#include "flow/LevelRoster.h"
#include "flow/LevelScenes.h"
#include "flow/PauseMenu.h"
#include "platform/data/Registry.h"
#include "platform/ui/Button.h"
#include "../support/ShippedData.h"

namespace ra::test {
namespace {

class FlowDataTest : public FlowFixture {
 protected:
  void SetUp() override {
    registerAllTypes();
    FlowFixture::SetUp();
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  }
  Node* find(const char* path) { return engine->find(path); }
  std::vector<GameManager*> managers() { return engine->findAll<GameManager>(true); }
};

// `check` knows a level file by its roster's registered name, the game a loaded level by its
// LevelRoster: the name must be the type that is one.
TEST_F(FlowDataTest, TheLevelRosterCheckNamesIsTheGamesLevelRoster) {
  auto roster = Registry::instance().createComponent(kLevelRosterType);
  ASSERT_TRUE(roster) << kLevelRosterType << " is not registered";
  EXPECT_NE(dynamic_cast<LevelRoster*>(roster.get()), nullptr);
}

TEST_F(FlowDataTest, BuildListStartsWithStartUpThenTutorialThenLevels) {
  // Levels run from 2 to LastLevelIndex (read from the data); playgrounds may follow.
  const int last = shippedLastLevelIndex();
  ASSERT_GE(last, 2);
  ASSERT_GE(scenes().sceneCount(), last + 1);
  EXPECT_EQ(scenes().scenePath(0), "scenes/startup.json");
  EXPECT_EQ(scenes().scenePath(1), "scenes/tutorial.json");
  for (int i = 2; i <= last; ++i) EXPECT_EQ(scenes().scenePath(i), "scenes/level" + std::to_string(i) + ".json");
}

TEST_F(FlowDataTest, StartUpPassesToTheTutorialWhichStartsOnAPress) {
  LogCapture log;
  load(0);
  frames(1);
  ASSERT_EQ(scenes().activeSceneIndex(), 1);
  frames(2);
  // The start event is written once the SDK is up.
  auto events = analyticsEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "game started");
  EXPECT_EQ(log.count("analytics initialised"), 1);

  ASSERT_EQ(managers().size(), 1u);
  GameManager& gm = *managers()[0];
  EXPECT_EQ(gm.LastLevelIndex, shippedLastLevelIndex());
  ASSERT_TRUE(LevelUI::ui);
  LevelUI& ui = *LevelUI::ui;
  ASSERT_TRUE(ui.StartRaycaster && ui.LevelDisplay && ui.ControlsDisplay && ui.Button_UsualRetry &&
              ui.Button_Retry && ui.Button_NextLevel && ui.ScreenLevelCompleted && ui.ScreenLevelFailed);
  EXPECT_EQ(ui.LevelDisplay->text, "LEVEL 1");
  EXPECT_TRUE(ui.StartRaycaster->node().activeSelf());
  EXPECT_EQ(store().getInt("CurrentIndex", -1), 1);

  EventCounter started(GameManager::onGameStartedEvent);
  press({300, 700});
  frames(1);
  EXPECT_EQ(started.count, 1);
  EXPECT_FALSE(ui.StartRaycaster->node().activeSelf());
  EXPECT_FALSE(ui.ControlsDisplay->activeSelf());
  EXPECT_EQ(log.count("detected caster StartOverlay"), 1);
}

// Before any game manager lives, the start-up scene learns from the stored scene's own data whether
// it is a level: a relaunch goes straight there, without the tutorial.
TEST_F(FlowDataTest, ARelaunchGoesStraightToTheStoredLevel) {
  const int last = shippedLastLevelIndex();
  const int count = int(shippedBuildList().size());
  struct Case {
    int stored;
    int lands;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {12, 12}, {last, last}, {last + 1, 1}, {count, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    engine.reset();  // a new launch: no game manager yet
    engine = std::make_unique<Engine>();
    store().setInt("CurrentIndex", c.stored);
    std::vector<int> loaded;
    scenes().addLoadedListener([&](int index) { loaded.push_back(index); });
    load(0);
    frames(2);
    EXPECT_EQ(loaded, (std::vector<int>{0, c.lands}));
    ASSERT_TRUE(LevelUI::ui);
    EXPECT_EQ(LevelUI::ui->LevelDisplay->text, "LEVEL " + std::to_string(c.lands));
    EXPECT_EQ(store().getInt("CurrentIndex", -1), c.lands);
  }
}

TEST_F(FlowDataTest, TheNextLevelButtonLoadsIndexTwoWithOneGameManager) {
  load(1);
  frames(1);
  ASSERT_TRUE(LevelUI::ui);
  LevelUI& ui = *LevelUI::ui;
  ui.ShowLevelFinishedUI(true, 1);
  // The panel comes a second of game time later; a last kill's slow motion may stretch that.
  for (int i = 0; i < 300 && !ui.Button_NextLevel->activeSelf(); ++i) frames(1);
  ASSERT_TRUE(ui.Button_NextLevel->activeSelf());
  ui.Button_NextLevel->getComponent<Button>()->press();
  frames(2);
  EXPECT_EQ(scenes().activeSceneIndex(), 2);
  // The copy the level brought removed itself; the first manager and its screen go on.
  ASSERT_EQ(managers().size(), 1u);
  EXPECT_EQ(LevelUI::ui.get(), &ui);
  EXPECT_EQ(ui.LevelDisplay->text, "LEVEL 2");
  EXPECT_FALSE(ui.Button_NextLevel->activeSelf());
  EXPECT_TRUE(ui.Button_UsualRetry->activeSelf());
}

TEST_F(FlowDataTest, TheUsualRetryButtonReloadsTheLevel) {
  load(3);
  frames(1);
  int loads = 0;
  EventConnection c(scenes().sceneLoaded, [&] { ++loads; });
  LevelUI::ui->Button_UsualRetry->getComponent<Button>()->press();
  frames(1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(scenes().activeSceneIndex(), 3);
}

}  // namespace
}  // namespace ra::test

namespace ra::test {
namespace {

// The shipped pause: only a level in play can pause; the pause stops game time under its panel,
// RESUME goes on, and RETRY reloads the level running again.
TEST_F(FlowDataTest, ThePauseButtonFreezesALevelInPlayUntilResumeOrRetry) {
  load(2);
  frames(1);
  auto menus = engine->findAll<PauseMenu>(true);
  ASSERT_EQ(menus.size(), 1u);
  PauseMenu& pause = *menus[0];
  ASSERT_TRUE(pause.PauseButton && pause.Panel && pause.Settings);
  EXPECT_FALSE(pause.PauseButton->activeSelf());  // not before the start
  pause.Pause();
  EXPECT_FALSE(pause.paused());

  LevelUI::ui->OverrideStartGame();
  frames(1);
  ASSERT_TRUE(pause.PauseButton->activeSelf());
  pause.PauseButton->getComponent<Button>()->press();
  frames(1);
  EXPECT_TRUE(pause.paused());
  EXPECT_TRUE(pause.Panel->activeSelf());
  EXPECT_FALSE(pause.PauseButton->activeSelf());
  const double gameTime = engine->time().time;
  frames(30);
  EXPECT_EQ(engine->time().time, gameTime);

  pause.Resume();
  frames(2);
  EXPECT_GT(engine->time().time, gameTime);
  EXPECT_FALSE(pause.Panel->activeSelf());

  pause.Pause();
  pause.Retry();
  frames(2);
  EXPECT_EQ(scenes().activeSceneIndex(), 2);
  EXPECT_FALSE(pause.paused());
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_FALSE(pause.Panel->activeSelf());
}

}  // namespace
}  // namespace ra::test
