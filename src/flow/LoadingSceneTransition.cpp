/*
 * Requests the scene at build index 1 from its first-frame hook.
 */
#include "flow/LoadingSceneTransition.h"

#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"

namespace ra {

void LoadingSceneTransition::onFirstFrame() { engine().subsystem<SceneManager>().loadScene(1); }

}  // namespace ra
