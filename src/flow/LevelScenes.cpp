#include "flow/LevelScenes.h"

#include "platform/core/Engine.h"
#include "platform/data/SceneContents.h"

namespace ra {

bool isLevelScene(const Engine& engine) { return holdsComponent(engine.sceneRoots(), kLevelRosterType); }

Result<bool> isLevelSceneFile(const std::string& scene) {
  return sceneFileHoldsComponent(scene, kLevelRosterType);
}

}  // namespace ra
