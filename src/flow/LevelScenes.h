// Which scenes are levels. The game manager treats every build index from 1 to LastLevelIndex as a
// level (it stores it as "CurrentIndex" and numbers it); a level is a scene with an enemy roster,
// the only way a level ends. Playgrounds and the start-up scene have none.
#pragma once
#include <string>

#include "platform/core/Result.h"

namespace ra {

/// The registered name of the one `LevelRoster` the game has (the enemies' roster): a file holding
/// it is a level to `check`, as a loaded scene holding a `LevelRoster` is to the game manager and the
/// loading transition (a flow test holds the two together).
inline constexpr const char* kLevelRosterType = "EnemiesHolder";

/// Whether a scene file (an asset name) is a level; the read error when it cannot be read.
Result<bool> isLevelSceneFile(const std::string& scene);

}  // namespace ra
