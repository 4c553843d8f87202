/*
 * Runs the game manager and its level screen, built in code, through scene loads, and checks what
 * they leave behind: the active build index, the number shown and the stored keys CurrentIndex,
 * HighestIndex and GameCompleted. Those keys are the state that passes from one load to the next,
 * so a test that needs a certain history writes them before it loads. The fixture's load switches
 * scene at once, while the manager's own next-level and restart calls need a frame to run first.
 * The later tests cover the started and finished flags, their events, and a second manager
 * arriving beside a living one.
 */
#include <climits>
#include <optional>

#include "FlowFixture.h"
#include "flow/LevelIndices.h"
#include "platform/services/Device.h"

namespace ra::test {
namespace {

using GameManagerTest = FlowFixture;

struct Step {
  int index;      // build index active after the step
  int shown;      // displayLevel
  int completed;  // stored "GameCompleted"
};

TEST_F(GameManagerTest, NumbersAWholePassAndTheLoopAfterIt) {
  Rig rig = buildRig();
  load(1);
  // With LastLevelIndex 5: first pass 1..5, then 2..5 shown as 7..10, and round again.
  const std::vector<Step> expected = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0},  {5, 5, 0},
                                      {2, 7, 1}, {3, 8, 1}, {4, 9, 1}, {5, 10, 1}, {2, 7, 1}};
  // Step 0 checks the level loaded above; the later steps first ask the manager for the next one.
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    if (i > 0) {
      rig.gm->LoadNextLevel();
      frames(1);  // the load happens at the end of the frame
    }
    EXPECT_EQ(scenes().activeSceneIndex(), expected[i].index);
    EXPECT_EQ(store().getInt("CurrentIndex", -1), expected[i].index);
    EXPECT_EQ(rig.gm->CurrentLevel, expected[i].index);
    EXPECT_EQ(rig.ui->displayLevel, expected[i].shown);
    EXPECT_EQ(store().getInt("GameCompleted", 0), expected[i].completed);
  }
  // The second pass never lowers or raises this, so index 2 shows 2 + 5 = 7 on both of its later
  // visits. The loop goes from 5 back to 2, leaving out index 1.
  EXPECT_EQ(store().getInt("HighestIndex", -1), 5);
}

TEST_F(GameManagerTest, FreshInstallKeepsTheHighestIndexReached) {
  Rig rig = buildRig();
  EXPECT_EQ(rig.gm->LevelScore(), 0);
  load(3);
  EXPECT_EQ(store().getInt("CurrentIndex", -1), 3);
  EXPECT_EQ(store().getInt("HighestIndex", -1), 3);
  // Going back lowers the current index but not the highest. With GameCompleted unset the number
  // shown is the plain index, 1 and not 1 + 3.
  load(1);
  EXPECT_EQ(store().getInt("CurrentIndex", -1), 1);
  EXPECT_EQ(store().getInt("HighestIndex", -1), 3);
  EXPECT_EQ(rig.gm->HighestLevel, 3);
  EXPECT_EQ(rig.ui->displayLevel, 1);
}

TEST_F(GameManagerTest, CompletedGameShowsCurrentPlusHighest) {
  store().setInt("GameCompleted", 1);
  store().setInt("HighestIndex", 5);
  Rig rig = buildRig();
  load(3);
  EXPECT_EQ(rig.ui->displayLevel, 8);
}

TEST_F(GameManagerTest, NextLevelBeforeTheEndLeavesGameCompletedAlone) {
  Rig rig = buildRig();
  load(4);
  rig.gm->LoadNextLevel();
  frames(1);
  EXPECT_EQ(scenes().activeSceneIndex(), 5);
  // Asks for the key itself, because reading it with a default of 0 could not tell an unwritten
  // key from a stored 0.
  EXPECT_FALSE(store().hasKey("GameCompleted"));
}

TEST_F(GameManagerTest, RestartReloadsTheSameIndexAndLeavesTheHighest) {
  Rig rig = buildRig();
  load(4);
  // Index 4 came first so that the highest, 4, differs from the level restarted, 3.
  load(3);
  int loads = 0;
  EventConnection c(scenes().sceneLoaded, [&] { ++loads; });
  rig.gm->RestartLevel();
  frames(1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(scenes().activeSceneIndex(), 3);
  EXPECT_EQ(store().getInt("HighestIndex", -1), 4);
}

// Only a level is the player's place: a launch resumes at the stored index.
TEST_F(GameManagerTest, NeverStoresASceneThatIsNotALevel) {
  Rig rig = buildRig();
  struct Case {
    const char* what;
    int lastLevelIndex;
    int index;
    bool stored;
  };
  const Case cases[] = {
      {"a level", 5, 3, true},
      {"the start-up scene", 5, 0, false},
      {"the playground after the last level", 5, 6, false},
      {"a level past a lowered LastLevelIndex", 2, 3, false},
      {"a scene without a roster within LastLevelIndex", 6, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same baseline: with the limit back at 5 and the highest forgotten,
    // loading index 1 stores 1 in both keys. The case's own limit is set only after that, so a
    // refused scene shows as both keys still being 1.
    rig.gm->LastLevelIndex = 5;
    store().deleteKey("HighestIndex");
    load(1);
    rig.gm->LastLevelIndex = c.lastLevelIndex;
    load(c.index);
    const int expected = c.stored ? c.index : 1;
    EXPECT_EQ(store().getInt("CurrentIndex", -1), expected);
    EXPECT_EQ(store().getInt("HighestIndex", -1), expected);
    EXPECT_EQ(rig.gm->CurrentLevel, c.index);  // restart and next level still go from the scene played
  }
}

TEST_F(GameManagerTest, ALaunchResumesAtTheStoredLevel) {
  Rig rig = buildRig();
  struct Case {
    const char* what;
    std::optional<int> stored;
    int lastLevelIndex;
    int lands;
  };
  // Build list: 0 start-up, 1 to 5 levels, 6 a playground.
  const Case cases[] = {
      {"a first launch", std::nullopt, 5, 1},
      {"the start-up scene", 0, 5, 1},
      {"the tutorial", 1, 5, 1},
      {"a middle level", 3, 5, 3},
      {"the last level", 5, 5, 5},
      {"the playground after LastLevelIndex", 6, 5, 1},
      {"past the end of the list", 7, 5, 1},
      {"negative", -2, 5, 1},
      {"INT_MAX", INT_MAX, 5, 1},
      {"INT_MIN", INT_MIN, 5, 1},
      {"a level past a lowered LastLevelIndex", 4, 3, 1},
      {"the playground within a LastLevelIndex past the list", 6, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.gm->LastLevelIndex = c.lastLevelIndex;
    if (c.stored)
      store().setInt("CurrentIndex", *c.stored);
    else
      store().deleteKey("CurrentIndex");
    load(0);
    frames(2);  // the transition's load ends its first frame; the label follows in the next
    EXPECT_EQ(scenes().activeSceneIndex(), c.lands);
    // A refused stored value does not survive the launch: landing on level 1 overwrites it.
    EXPECT_EQ(store().getInt("CurrentIndex", -1), c.lands);
    EXPECT_EQ(rig.label->text, "LEVEL " + std::to_string(c.lands));
  }
}

TEST_F(GameManagerTest, TheCompletedGameNumberHoldsAtTheIntRange) {
  Rig rig = buildRig();
  store().setInt("GameCompleted", 1);
  struct Case {
    int highest;  // stored before index 3 loads
    int shown;
  };
  // Index 3 is added to the highest: 3 + 5 = 8, and INT_MAX - 3 just fits. From INT_MAX - 2 on,
  // the sum would overflow and is held at INT_MAX. A stored -7 is below the index loaded, so the
  // highest first rises to 3 and the number is 3 + 3 = 6.
  const Case cases[] = {{5, 8}, {INT_MAX - 3, INT_MAX}, {INT_MAX - 2, INT_MAX}, {INT_MAX, INT_MAX}, {-7, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    store().setInt("HighestIndex", c.highest);
    load(3);
    frames(1);
    EXPECT_EQ(rig.ui->displayLevel, c.shown);
    EXPECT_EQ(rig.label->text, "LEVEL " + std::to_string(c.shown));
  }
  // The lower end of the range is checked by a direct call: -1 + INT_MIN is held at INT_MIN.
  EXPECT_EQ(completedLevelNumber(-1, INT_MIN), INT_MIN);
}

TEST_F(GameManagerTest, SceneLoadResetsTheLevelState) {
  Rig rig = buildRig();
  load(2);
  rig.ui->OverrideStartGame();
  rig.gm->GameEnded();
  // Both flags must be set here, or finding them false after the load would prove nothing.
  ASSERT_TRUE(rig.gm->GameStarted && rig.gm->GameFinished);
  load(3);
  EXPECT_FALSE(rig.gm->GameStarted);
  EXPECT_FALSE(rig.gm->GameFinished);
  EXPECT_TRUE(rig.root->keptAcrossLoads());
}

TEST_F(GameManagerTest, StartedEventOnlyOnAFalseToTrueChange) {
  Rig rig = buildRig();
  EventCounter started(GameManager::onGameStartedEvent);
  struct Case {
    std::vector<bool> calls;
    int raises;
  };
  const std::vector<Case> cases = {{{true, true}, 1}, {{true, false, true}, 2}, {{false, false}, 0}};
  for (const Case& c : cases) {
    // The first case leaves the state true, which would swallow the next case's first raise. The
    // count is cleared after this call so that only the case's own calls are counted.
    rig.gm->SetStartGame(false);
    started.count = 0;
    for (bool b : c.calls) rig.gm->SetStartGame(b);
    EXPECT_EQ(started.count, c.raises);
  }
}

TEST_F(GameManagerTest, VibratesOnEveryCallWhenAsked) {
  Rig rig = buildRig();
  Device& device = engine->subsystem<Device>();
  rig.gm->SetStartGame(true);
  EXPECT_EQ(device.vibrationCount(), 0);
  rig.gm->forVibrate = true;
  load(2);                      // the level screen resets the state to false
  rig.ui->OverrideStartGame();  // and the start sets it to true
  EXPECT_EQ(device.vibrationCount(), 2);
}

TEST_F(GameManagerTest, GameEndedRaisesTheEndEvent) {
  Rig rig = buildRig();
  EventCounter ended(GameManager::onGameEnded);
  rig.gm->GameEnded();
  EXPECT_EQ(ended.count, 1);
  EXPECT_TRUE(rig.gm->GameFinished);
}

// The parameter puts the copy's LevelUI before or after its GameManager, so the copy must give way
// whichever component comes first.
class DuplicateTest : public FlowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DuplicateTest, ALaterCopyRemovesItsWholeNode) {
  Rig first = buildRig("First");
  load(1);
  Rig copy = buildRig("Copy", /*levelUIFirst=*/GetParam());
  EXPECT_TRUE(copy.root->destroyQueued());
  EXPECT_EQ(GameManager::GameManagerInstance.get(), first.gm);
  EXPECT_EQ(LevelUI::ui.get(), first.ui);
  // The copy is only queued for destruction at this point. The rig's raw pointers dangle once the
  // frames have run, so the test watches the node through a Ref, which then tests false.
  Ref<Node> copyRoot = copy.root;
  frames(2);
  EXPECT_FALSE(copyRoot);
  EXPECT_FALSE(first.root->destroyQueued());
  // The first manager must still follow scene loads after the copy has gone.
  load(2);
  EXPECT_EQ(first.ui->displayLevel, 2);
  EXPECT_EQ(LevelUI::ui.get(), first.ui);
}

INSTANTIATE_TEST_SUITE_P(ComponentOrder, DuplicateTest, ::testing::Bool());

}  // namespace
}  // namespace ra::test
