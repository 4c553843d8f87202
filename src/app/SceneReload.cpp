/*
 * Hands the scene manager a callback that climbs from the live game manager to its topmost
 * ancestor and destroys that tree.
 */
#include "app/SceneReload.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/SceneManager.h"

namespace ra {

Result<void> reloadSceneFromDisk(Engine& engine) {
  return engine.subsystem<SceneManager>().reloadActiveScene([&engine] {
    GameManager* live = GameManager::GameManagerInstance.get(engine);
    if (!live) return;  // a playground has none
    Node* root = &live->node();
    while (root->parent()) root = root->parent();
    // The flag is read on the topmost node, not on the manager's own.
    if (root->keptAcrossLoads()) engine.destroyKeptNow(*root);
  });
}

}  // namespace ra
