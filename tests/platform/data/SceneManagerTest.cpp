/*
 * Changes scenes by build-list index through the engine's SceneManager. loadScene leaves a request
 * that is carried out while engine.frame runs, whereas loadSceneNow acts at once and returns the
 * result. The tests follow the active scene, the nodes and the notifications across both ways,
 * including requests that must change nothing.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"

namespace ra::test {
namespace {

std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (Node* n : nodes) out.push_back(n->name);
  return out;
}

TEST(SceneManagerTest, LoadsAtFrameEndKeepsKeptNodesAndNotifiesAfterCreation) {
  useFixtures();
  Engine engine;
  auto& scenes = engine.subsystem<SceneManager>();
  ASSERT_EQ(scenes.sceneCount(), 3);
  ASSERT_TRUE(scenes.loadSceneNow(0).ok());
  EXPECT_EQ(scenes.activeSceneName(), "First");
  Node* keeper = engine.find("Keeper");
  ASSERT_TRUE(keeper);
  EXPECT_TRUE(keeper->keptAcrossLoads());

  std::vector<std::string> seen;
  // Stores the newest recorded call together with the index. Getting "1 Inner.onEnable" below
  // therefore proves that the new scene's components were enabled before the listener ran.
  scenes.addLoadedListener(
      [&](int index) { seen.push_back(std::to_string(index) + " " + Recorder::log().back()); });
  int raised = 0;
  scenes.sceneLoaded.add([&] { ++raised; });

  scenes.loadScene(1);
  EXPECT_EQ(scenes.activeSceneIndex(), 0) << "the load waits for the end of the frame";
  EXPECT_TRUE(engine.find("Level1"));
  engine.frame(1 / 60.0f);

  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_EQ(scenes.activeSceneName(), "Second");
  EXPECT_EQ(names(engine.sceneRoots()), std::vector<std::string>{"Level2"});
  // The pointer must match, not just the name: the node itself is carried over, not built again.
  // It is absent from sceneRoots above, yet find still reaches it.
  EXPECT_EQ(engine.find("Keeper"), keeper);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(seen, std::vector<std::string>{"1 Inner.onEnable"});
}

// Separates two failures. With three scenes listed, 7 and -1 are no valid index and are refused,
// while 2 is listed but its file is broken, and that alone sets failedLoad.
TEST(SceneManagerTest, OutOfRangeAndBrokenScenesLeaveTheCurrentScene) {
  useFixtures();
  Engine engine;
  auto& scenes = engine.subsystem<SceneManager>();
  ASSERT_TRUE(scenes.loadSceneNow(1).ok());
  Node* level = engine.find("Level2");
  int raised = 0;
  scenes.sceneLoaded.add([&] { ++raised; });
  auto logBefore = Recorder::log();

  LogCapture log;
  scenes.loadScene(7);
  engine.frame(1 / 60.0f);
  EXPECT_TRUE(log.contains("Scene with build index 7 couldn't be loaded: the build list has 3 scenes"));
  EXPECT_FALSE(scenes.failedLoad()) << "a step past the end of the list is refused, not a failed load";
  scenes.loadScene(-1);
  engine.frame(1 / 60.0f);
  EXPECT_FALSE(scenes.failedLoad());
  scenes.loadScene(2);
  engine.frame(1 / 60.0f);
  EXPECT_TRUE(scenes.failedLoad()) << "a listed scene that fails to load is kept for the run to end on";
  scenes.loadScene(7);
  engine.frame(1 / 60.0f);
  EXPECT_TRUE(scenes.failedLoad()) << "a refused step leaves the failed load as it was";

  EXPECT_FALSE(scenes.loadSceneNow(2).ok());
  EXPECT_TRUE(log.contains(
      "broken/unknown_component.json: /nodes/0/components/1/type: unknown component type \"Nope\""));
  EXPECT_FALSE(scenes.loadSceneNow(-1).ok());

  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_EQ(engine.find("Level2"), level);
  EXPECT_EQ(engine.stagingRoot().childCount(), 0);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Recorder::log(), logBefore);
}

}  // namespace
}  // namespace ra::test
