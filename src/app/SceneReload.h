// F5 in the window: the designer edited a file. The active scene is read again from disk, and so
// is the game manager's template (start text, HUD, meta screen), whose objects are kept across
// loads and would otherwise outlive every reload: the kept game manager goes once the scene is
// built, and the scene's fresh copy, with its overrides, takes its place. The store stays; a
// broken scene or template leaves everything as it was.
#pragma once
#include "platform/core/Result.h"

namespace ra {

class Engine;

Result<void> reloadSceneFromDisk(Engine& engine);

}  // namespace ra
