// Which scenes are levels. The game manager treats every build index from 1 to LastLevelIndex as a
// level (it stores it as "CurrentIndex" and numbers it); a level is a scene with an enemy roster,
// the only way a level ends. Playgrounds and the start-up scene have none.
#pragma once
#include <string>

#include "platform/core/Result.h"

namespace ra {

class Engine;

/// The registered component type whose presence makes a scene a level.
inline constexpr const char* kLevelRosterType = "EnemiesHolder";

/// True when the engine's loaded scene (not the kept nodes) is a level.
bool isLevelScene(const Engine& engine);
/// Whether a scene file (an asset name) is a level; the read error when it cannot be read.
Result<bool> isLevelSceneFile(const std::string& scene);

}  // namespace ra
