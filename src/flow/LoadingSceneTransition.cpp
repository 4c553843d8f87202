#include "flow/LoadingSceneTransition.h"

#include <optional>
#include <string>

#include "flow/GameManager.h"
#include "flow/LevelIndices.h"
#include "flow/LevelRoster.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/store/StoreSystem.h"

namespace ra {

void LoadingSceneTransition::onFirstFrame() {
  StoreSystem& store = engine().subsystem<StoreSystem>();
  std::optional<int> stored;
  if (store.hasKey("CurrentIndex")) stored = store.getInt("CurrentIndex");
  // A first launch, and a stored index this build has no level at, start the pass at index 1.
  const int target = stored && *stored > 1 && isLevel(*stored) ? *stored : 1;
  if (stored && *stored != target)
    Log::warning("stored CurrentIndex " + std::to_string(*stored) +
                 " is not a level of this build: starting at " + std::to_string(target));
  engine().subsystem<SceneManager>().loadScene(target);
}

bool LoadingSceneTransition::isLevel(int buildIndex) {
  SceneManager& scenes = engine().subsystem<SceneManager>();
  if (buildIndex < 1 || buildIndex >= scenes.sceneCount()) return false;
  // A scratch engine: the staged scene gets no calls, and nothing of it reaches this engine.
  Engine scratch;
  auto staged = SceneLoader(scratch).stageScene(scenes.scenePath(buildIndex));
  if (!staged) {
    Log::error(staged.error().message);
    return false;
  }
  const GameManager* manager = GameManager::GameManagerInstance.get(engine());
  bool roster = false;
  for (Node* root : staged->roots()) {
    if (!manager) manager = root->getComponentInChildren<GameManager>(true);
    roster = roster || root->getComponentInChildren<LevelRoster>(true);
  }
  return roster && manager && isPassIndex(buildIndex, manager->LastLevelIndex, scenes.sceneCount());
}

}  // namespace ra
