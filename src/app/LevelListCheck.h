// The rule between the build list and the game manager that a run relies on: every build index
// from 1 to the game manager's LastLevelIndex is played and stored as a level, so each must be a
// level scene, and the index must lie in the list. The game manager that counts is the one the
// first listed scene holding one brings along: its template's value, or that scene's override.
// `ropearm check` runs the rule on scenes/build.json (a listed scene that is not a level) and on
// the file that sets the value (an index outside the list).
#pragma once
#include <string>

#include "platform/core/Result.h"

namespace ra {

/// Checks file (an asset name) against the rule when it is the build list or the file that sets
/// the surviving game manager's LastLevelIndex; any other file passes.
Result<void> checkLevelList(const std::string& file);

}  // namespace ra
