// The rule between the build list and the game manager that a run relies on: every build index
// from 1 to the game manager's LastLevelIndex is played and stored as a level, so each must be a
// level scene, and the index must lie in the list. `ropearm check` runs it on scenes/build.json
// (a listed scene that is not a level) and on the game manager's template (an index past the list).
#pragma once
#include <string>

#include "platform/core/Result.h"

namespace ra {

/// Checks file (an asset name) against the rule when it is the build list or a template whose
/// root holds a GameManager; any other file passes.
Result<void> checkLevelList(const std::string& file);

}  // namespace ra
