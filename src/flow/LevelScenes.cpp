/*
 * Tests a scene file for the component that marks a level.
 */
#include "flow/LevelScenes.h"

#include "platform/data/SceneContents.h"

namespace ra {

Result<bool> isLevelSceneFile(const std::string& scene) {
  return sceneFileHoldsComponent(scene, kLevelRosterType);
}

}  // namespace ra
