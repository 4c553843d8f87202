/*
 * Plays the level screen through its states: waiting for a start, running, finished with a panel,
 * and reset by the next load. Input goes in as pointer events that take effect when a frame runs,
 * while direct calls such as OverrideStartGame act at once. The finish wait runs on scaled time,
 * so tests advance whole frames to just before and just after its end. Visibility is compared as
 * one list of five flags, which also catches a button or panel that should have stayed hidden.
 */
#include "FlowFixture.h"

namespace ra::test {
namespace {

class LevelUITest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // The rig must exist before the load, because the load is what puts the screen into its
    // waiting state.
    rig = buildRig();
    load(2);
    frames(1);
  }
  // The order is usual retry, retry, next level, completed panel, failed panel; the expected lists
  // below depend on it.
  std::vector<bool> visible() const {
    return {rig.usualRetry->activeSelf(), rig.retry->activeSelf(), rig.next->activeSelf(),
            rig.completed->activeSelf(), rig.failed->activeSelf()};
  }
  Rig rig;
};

TEST_F(LevelUITest, ALoadedLevelWaitsForItsStart) {
  EXPECT_TRUE(rig.overlay->activeSelf());
  EXPECT_TRUE(rig.hint->activeSelf());
  EXPECT_FALSE(rig.ui->gameStarted());
  EXPECT_FALSE(rig.ui->calledGameOver);
  // Only the usual retry button, punched in.
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(engine->subsystem<Tweens>().tweensOf(*rig.usualRetry).size(), 1u);
}

TEST_F(LevelUITest, APressOnTheOverlayStartsTheLevelOnce) {
  EventCounter started(GameManager::onGameStartedEvent);
  LogCapture log;
  press(kOverlayOnly);
  frames(1);
  EXPECT_EQ(started.count, 1);
  EXPECT_TRUE(rig.ui->gameStarted());
  EXPECT_TRUE(rig.gm->GameStarted);
  EXPECT_FALSE(rig.overlay->activeSelf());
  EXPECT_FALSE(rig.hint->activeSelf());
  EXPECT_EQ(log.count("detected caster StartOverlay"), 1);
  // Later presses and holds change nothing; the overlay stays hidden until the next load.
  release(kOverlayOnly);
  frames(1);
  press(kOverlayOnly);
  frames(3);
  EXPECT_EQ(started.count, 1);
  EXPECT_FALSE(rig.overlay->activeSelf());
  // Loading the index that is already active resets the screen just as a new level does.
  load(2);
  EXPECT_TRUE(rig.overlay->activeSelf());
  EXPECT_TRUE(rig.hint->activeSelf());
  EXPECT_FALSE(rig.ui->gameStarted());
}

TEST_F(LevelUITest, APressElsewhereStartsOnlyWhenDraggedOntoTheOverlay) {
  EventCounter started(GameManager::onGameStartedEvent);
  press(kOffOverlay);
  frames(2);
  EXPECT_EQ(started.count, 0);
  EXPECT_TRUE(rig.overlay->activeSelf());
  // The pointer is still down from the press outside, so the start depends on where a held pointer
  // is, not on where it went down.
  move(kOverlayOnly);
  frames(1);
  EXPECT_EQ(started.count, 1);
  EXPECT_FALSE(rig.overlay->activeSelf());
}

// The point (540, 960) is the centre of both the button and the overlay behind it, so detection
// must look past the frontmost hit.
TEST_F(LevelUITest, APressOnUiInFrontOfTheOverlayStartsTheLevel) {
  EventCounter started(GameManager::onGameStartedEvent);
  press(kOverlayCentre);  // the usual retry button lies over the overlay here
  frames(1);
  EXPECT_EQ(started.count, 1);
}

TEST_F(LevelUITest, WithoutAutoDetectionOnlyOverrideStarts) {
  EventCounter started(GameManager::onGameStartedEvent);
  rig.ui->AutoDetectGameStart = false;
  press(kOverlayOnly);
  frames(2);
  EXPECT_EQ(started.count, 0);
  // The press still hides the overlay, but the level has not started; the hint goes only with the
  // real start.
  EXPECT_FALSE(rig.overlay->activeSelf());
  rig.ui->OverrideStartGame();
  EXPECT_EQ(started.count, 1);
  EXPECT_FALSE(rig.hint->activeSelf());
}

TEST_F(LevelUITest, LabelShowsTutorialBelowIndexOneElseTheLevelNumber) {
  struct Case {
    int index;
    const char* text;
  };
  for (Case c : {Case{0, "TUTORIAL"}, Case{1, "LEVEL 1"}, Case{4, "LEVEL 4"}}) {
    // Setup has already raised the highest index to 2, yet index 1 shows LEVEL 1, since the
    // highest counts only after a completed game.
    load(c.index);
    frames(1);
    EXPECT_EQ(rig.label->text, c.text) << "build index " << c.index;
  }
}

TEST_F(LevelUITest, FinishedSequenceShowsThePanelAfterItsWait) {
  analytics().initialize();
  EventCounter ended(GameManager::onGameEnded);
  rig.ui->OverrideStartGame();
  rig.ui->ShowLevelFinishedUI(true, 1);
  rig.ui->ShowLevelFinishedUI(true, 1);  // a second report in the same level is ignored
  EXPECT_TRUE(rig.ui->calledGameOver);
  // The event is written by the call itself, before the wait ends, and the ignored second report
  // adds none.
  auto events = analyticsEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["status"], "Complete");
  EXPECT_EQ(events[0]["name"], "progression01");
  // 0.9 s is 54 frames, short of the 60 that make up the 1 s wait; the next 0.2 s adds 12 and
  // passes it. During the wait all five items are hidden and the end event has not been raised.
  runFor(0.9f);
  EXPECT_EQ(visible(), (std::vector<bool>(5, false)));
  EXPECT_EQ(ended.count, 0);
  runFor(0.2f);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, true, true, false}));
  EXPECT_EQ(ended.count, 1);
  EXPECT_TRUE(rig.gm->GameFinished);
  EXPECT_EQ(analyticsEvents().size(), 1u);
}

TEST_F(LevelUITest, SlowMotionStretchesTheWait) {
  // At a quarter speed the 1 s wait takes 4 s of unscaled time: 3.8 s gives 0.95 s scaled, and 4.2
  // s gives 1.05 s.
  engine->time().timeScale = 0.25f;
  rig.ui->ShowLevelFinishedUI(true, 1);
  runFor(3.8f);
  EXPECT_FALSE(rig.completed->activeSelf());
  runFor(0.4f);
  EXPECT_TRUE(rig.completed->activeSelf());
}

TEST_F(LevelUITest, ALostLevelShowsRetryAndTheFailedPanel) {
  analytics().initialize();
  rig.ui->ShowLevelFinishedUI(false, 1);
  runFor(1.1f);
  // A loss swaps both items: retry in place of next level, and the failed panel in place of the
  // completed one.
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, false, false, true}));
  auto events = analyticsEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["status"], "Fail");
  EXPECT_EQ(events[0]["name"], "progression01");
}

TEST_F(LevelUITest, TheNextLevelResetsTheFinishedState) {
  rig.ui->ShowLevelFinishedUI(true, 1);
  runFor(1.1f);
  rig.ui->ButtonNextLevel();
  frames(1);
  EXPECT_EQ(scenes().activeSceneIndex(), 3);
  EXPECT_FALSE(rig.ui->calledGameOver);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false, false}));
  // A new level can finish again.
  rig.ui->ShowLevelFinishedUI(true, 0.5f);
  // This report would be ignored if calledGameOver were still set from level 2. The wait is 0.5 s
  // here, 30 frames, and 36 are run.
  runFor(0.6f);
  EXPECT_TRUE(rig.completed->activeSelf());
}

TEST_F(LevelUITest, NextLevelKillsEveryRunningTweenFirst) {
  Tweens& tweens = engine->subsystem<Tweens>();
  Node& other = engine->createNode("Spinner");
  tweens.moveLocal(other, {0, 5, 0}, 10);
  tweens.punchScale(*rig.next, {0.1f, 0.1f, 0.1f}, 5, 10, 0.6f);
  // A lower bound, because the punch on the usual retry button from the load may still be running.
  ASSERT_GE(tweens.count(), 2);
  rig.ui->ButtonNextLevel();
  // Killed without completing: the spinner stays where it was.
  EXPECT_EQ(tweens.count(), 0);
  // A kill that completed its tweens would have put the spinner at y = 5. No frame has run since
  // the tween began, so it is still at zero.
  EXPECT_EQ(other.localPosition(), Vector3::zero());
  frames(1);
  EXPECT_EQ(scenes().activeSceneIndex(), 3);
}

TEST_F(LevelUITest, RestartButtonReloadsTheCurrentLevel) {
  rig.ui->OverrideStartGame();
  rig.ui->Button_Restart();
  frames(1);
  EXPECT_EQ(scenes().activeSceneIndex(), 2);
  EXPECT_FALSE(rig.ui->gameStarted());
  EXPECT_TRUE(rig.overlay->activeSelf());
}

TEST_F(LevelUITest, HideAllUIStopsButtonTweensWhereTheyAre) {
  Tweens& tweens = engine->subsystem<Tweens>();
  frames(3);  // the usual retry punch is under way
  ASSERT_EQ(tweens.tweensOf(*rig.usualRetry).size(), 1u);
  rig.ui->HideAllUI();
  // Checked without running a frame: the tween has to be gone when the call returns, not merely
  // finish later.
  EXPECT_TRUE(tweens.tweensOf(*rig.usualRetry).empty());
  EXPECT_EQ(visible(), (std::vector<bool>(5, false)));
}

TEST_F(LevelUITest, PointerDataLogsTheSelectedObject) {
  LogCapture log;
  PointerEventData data;
  data.selectedObject = rig.next;
  rig.ui->StartGamePointerData(data);
  rig.ui->StartGamePointerData(PointerEventData{});  // nothing selected: nothing to name
  // Two calls but one line, so the empty pointer data logged nothing.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Button_NextLevel"));
}

}  // namespace
}  // namespace ra::test
